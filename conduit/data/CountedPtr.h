#pragma once

#include <cstdint>
#include <utility>

namespace tambrell {

template <typename T>
class CountedPtr;

// The count of owners that a CountedPtr keeps in the object it points to. A copy of the object
// starts without owners.
class Counted {
protected:
    Counted() = default;
    Counted(const Counted&) {}
    Counted& operator=(const Counted&) { return *this; }
    ~Counted() = default;

private:
    template <typename T>
    friend class CountedPtr;
    mutable std::uint32_t owners_ = 0;
};

// A shared pointer of half the size of std::shared_ptr, to an object that counts its owners
// itself: a model holds millions of appointments, each with two such pointers. The count is not
// atomic, as a model belongs to one thread.
template <typename T>
class CountedPtr {
public:
    CountedPtr() = default;
    explicit CountedPtr(T* object) : object_(object) { retain(); }
    CountedPtr(const CountedPtr& other) : object_(other.object_) { retain(); }
    CountedPtr(CountedPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    CountedPtr& operator=(CountedPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~CountedPtr() { release(); }

    [[nodiscard]] T& operator*() const { return *object_; }
    [[nodiscard]] T* operator->() const { return object_; }
    [[nodiscard]] explicit operator bool() const { return object_ != nullptr; }

private:
    void retain() {
        if (object_ != nullptr) {
            ++object_->owners_;
        }
    }
    void release() {
        if (object_ != nullptr && --object_->owners_ == 0) {
            delete object_;
        }
    }

    T* object_ = nullptr;
};

template <typename T, typename... Arguments>
[[nodiscard]] CountedPtr<T> makeCounted(Arguments&&... arguments) {
    return CountedPtr<T>(new T(std::forward<Arguments>(arguments)...));
}

}  // namespace tambrell
