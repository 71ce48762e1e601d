/*
 * Gives each object a table slot while it lives: construction claims one, destruction empties it
 * for reuse under a new generation, and lookup compares generations to tell the present occupant
 * from an earlier one.
 */
#include "engine/core/object.h"

#include <cassert>

namespace vantorel {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// Main-thread only, as is everything about scene objects.
struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 never used
    std::vector<uint32_t> free;
    size_t live = 0;
    uint64_t nextSerial = 1;
};
Table& table() {
    static Table t;
    return t;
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
    // If slot 5 is freed at generation 1, its next occupant gets {5, 2}, and old handles {5, 1}
    // resolve to null.
    ++s.generation;
    // Wrapping skips 0, the generation of an empty handle.
    if (s.generation == 0) s.generation = 1;
    t.free.push_back(handle_.index);
    --t.live;
}

Object* Object::Resolve(ObjectHandle h) {
    Table& t = table();
    if (h.index == 0 || h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}

size_t Object::LiveCount() {
    return table().live;
}

}  // namespace vantorel
