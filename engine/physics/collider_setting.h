#pragma once

#include <cstdint>

namespace vantorel {

// Counts every write to a collider's settings (its shape, offset, trigger and static flags), so the
// physics world can tell that no wall changed without looking at each one.
struct ColliderSettings {
    static uint64_t changes() { return changes_; }
    static void NoteChange() { ++changes_; }

  private:
    inline static uint64_t changes_ = 0;
};

// A collider's public setting: reads as the value, and every assignment counts as a change.
template <class T>
class ColliderSetting {
  public:
    ColliderSetting(const T& v = T{}) : value_(v) {}  // NOLINT: reads and writes as a plain T
    ColliderSetting(const ColliderSetting&) = default;
    ColliderSetting& operator=(const ColliderSetting& o) { return *this = o.value_; }
    ColliderSetting& operator=(const T& v) {
        value_ = v;
        ColliderSettings::NoteChange();
        return *this;
    }

    operator const T&() const { return value_; }  // NOLINT: see above
    const T& value() const { return value_; }
    const T* operator->() const { return &value_; }

  private:
    T value_;
};

}  // namespace vantorel
