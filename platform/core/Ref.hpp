#pragma once
// Weak handles to scene objects and components: they empty when the thing they point at is
// destroyed, so game code can hold them across frames and test "still exists".

#include <memory>
#include <type_traits>

namespace platform {

namespace detail {
// Called when game code uses an empty handle; the engine points it at its log.
using MissingRefHook = void (*)(void* context, const char* typeName);
void setMissingRefHook(MissingRefHook hook, void* context);
void reportMissingRef(const char* typeName);

// A harmless stand-in returned for an empty handle, so one careless use is a log line, not a crash.
template <class T> T& missingInstance() {
    static T instance;
    return instance;
}
} // namespace detail

template <class T> class Ref {
  public:
    using element_type = T;
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : ptr_(p), raw_(p.get()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.weak()), raw_(other.raw_) {}

    bool exists() const { return !ptr_.expired(); }
    explicit operator bool() const { return exists(); }

    // Null when the target is gone. While it is not, the pointer it was made from is good: the
    // engine runs on one thread, so nothing can let go of the target between the test and the use.
    T* get() const { return ptr_.expired() ? nullptr : raw_; }

    // Using an empty handle logs one line and acts on a detached stand-in.
    T* operator->() const {
        if (T* p = get()) return p;
        detail::reportMissingRef(typeid(T).name());
        return &detail::missingInstance<T>();
    }
    T& operator*() const { return *operator->(); }

    void reset() {
        ptr_.reset();
        raw_ = nullptr;
    }
    const std::weak_ptr<T>& weak() const { return ptr_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    template <class U> friend class Ref;

    // A look-up that takes no lock: game code reads its handles every frame.
    std::weak_ptr<T> ptr_;
    T* raw_ = nullptr;
};

} // namespace platform
