/*
 * Gives each Object a slot in the live table on construction and hands the slot back on
 * destruction, so a handle resolves by index and generation.
 */
#include "engine/core/object.h"

#include <cassert>

namespace vantorel {

namespace {
using Slot = detail::ObjectSlot;
using Table = detail::ObjectTable;
Table& table() {
    return detail::Objects();
}
}  // namespace

Object::Object() {
    Table& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = this;
    handle_ = {index, t.slots[index].generation};
    serial_ = t.nextSerial++;
    ++t.live;
}

Object::~Object() {
    Table& t = table();
    Slot& s = t.slots[handle_.index];
    assert(s.object == this);
    s.object = nullptr;
    ++s.generation;
    // Wrapping past 0xFFFFFFFF skips 0, so no slot ever carries the generation of a default
    // ObjectHandle.
    if (s.generation == 0) s.generation = 1;
    t.free.push_back(handle_.index);
    --t.live;
}

size_t Object::LiveCount() {
    return table().live;
}

}  // namespace vantorel
