#pragma once

#include "engine/core/object.h"

namespace vantorel {

// Weak reference to a scene object or component: tests false once its target is destroyed, the
// way a destroyed object compares equal to null. Keep these across frames; raw pointers only
// within one call.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->handle() : ObjectHandle{}) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return static_cast<T*>(Object::Resolve(handle_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    bool operator==(const Ref& o) const { return handle_ == o.handle_ || (!get() && !o.get()); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* o) const { return get() == o; }
    ObjectHandle handle() const { return handle_; }

  private:
    ObjectHandle handle_;
};

}  // namespace vantorel
