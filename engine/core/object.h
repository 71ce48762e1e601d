#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantorel {

// A slot in the table of live engine objects: the handle a weak reference keeps.
struct ObjectHandle {
    uint32_t index = 0;       // 0 is "none"
    uint32_t generation = 0;  // bumped when the slot is freed, so old handles stop resolving
    bool operator==(const ObjectHandle&) const = default;
};

// Base of everything the scene owns (game objects and components). Registers itself in the table
// of live objects so that weak references can tell a destroyed object from a live one.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle handle() const { return handle_; }
    // Unique for the life of the process; creation order of objects.
    uint64_t instanceId() const { return serial_; }

    // Resolves a handle to its object, or nullptr when the object has been destroyed.
    static Object* Resolve(ObjectHandle h);
    static size_t LiveCount();

  private:
    ObjectHandle handle_;
    uint64_t serial_;
};

namespace detail {
// The table of live objects. Main-thread only, as is everything about scene objects. In the
// header so that Resolve, which every weak reference goes through, is inlined.
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct ObjectTable {
    std::vector<ObjectSlot> slots{ObjectSlot{}};  // slot 0 never used
    std::vector<uint32_t> free;
    size_t live = 0;
    uint64_t nextSerial = 1;
};
inline ObjectTable& Objects() {
    static ObjectTable table;
    return table;
}
}  // namespace detail

inline Object* Object::Resolve(ObjectHandle h) {
    const std::vector<detail::ObjectSlot>& slots = detail::Objects().slots;
    if (h.index == 0 || h.index >= slots.size()) return nullptr;
    const detail::ObjectSlot& s = slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}

}  // namespace vantorel
