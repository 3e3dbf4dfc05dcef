// Reference-counted objects, the handles that hold them, and the pool that keeps new ones alive for a frame.
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

namespace stage
{

/// Base of everything that is shared by counting. Counts may change on any thread; hold one with a Ref.
class Object
{
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int referenceCount() const { return m_references; }

private:
    template <class T>
    friend class Ref;
    template <class T>
    friend class Weak;

    void retain() const { ++m_references; }
    void release() const;
    std::weak_ptr<const void> lifeToken() const;

    mutable std::atomic<int> m_references = 0;
    mutable std::shared_ptr<const void> m_lifeToken;
};

/// Owns one count of an Object, and is used like a pointer to it.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(T* object) : m_object(object), m_counted(object)
    {
        if (m_counted)
            m_counted->retain();
    }
    template <std::derived_from<T> U>
    Ref(const Ref<U>& other) : Ref(other.get())
    {
    }
    Ref(const Ref& other) : m_object(other.m_object), m_counted(other.m_counted)
    {
        if (m_counted)
            m_counted->retain();
    }
    Ref(Ref&& other) noexcept
        : m_object(std::exchange(other.m_object, {})), m_counted(std::exchange(other.m_counted, {}))
    {
    }
    Ref& operator=(Ref other) noexcept
    {
        std::swap(m_object, other.m_object);
        std::swap(m_counted, other.m_counted);
        return *this;
    }
    ~Ref()
    {
        if (m_counted)
            m_counted->release();
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    operator T*() const { return m_object; }

private:
    T* m_object = nullptr;
    // Held beside the typed pointer so that a Ref can be a member where T is only declared.
    const Object* m_counted = nullptr;
};

/// Points at an Object without owning it, and is null once that is destroyed. Main thread only.
template <class T>
class Weak
{
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* object) : m_object(object)
    {
        if (object)
            m_life = static_cast<const Object*>(object)->lifeToken();
    }

    T* get() const { return m_life.expired() ? nullptr : m_object; }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    T* m_object = nullptr;
    std::weak_ptr<const void> m_life;
};

/// Keeps an object alive until the end of the frame. Main thread only.
void autorelease(Ref<const Object> object);

/// Lets go of everything that was autoreleased; the director does so after each frame.
void drainAutoreleasePool();

/// A new object, owned by the handle.
template <class T, class... Args>
Ref<T> makeRef(Args&&... args)
{
    return new T(std::forward<Args>(args)...);
}

/// A new, autoreleased object: it goes at the end of the frame unless a parent or a Ref holds it by then.
template <class T, class... Args>
T* create(Args&&... args)
{
    T* object = new T(std::forward<Args>(args)...);
    autorelease(object);
    return object;
}

}
