// Intrusive reference counting for scene nodes and shared engine objects, with the per-frame
// autorelease pool.
//
// Ownership regime: `create...()` factories return an object whose count is 1 and which is in
// the autorelease pool; the pool drains once per frame (Director::step), releasing it. Whoever
// wants to keep it retains it: a parent node retains its children, an owner outside the tree
// holds a RefPtr.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    /// Adds one strong reference.
    void retain();
    /// Drops one strong reference; deletes the object when the count reaches 0.
    void release();
    /// Puts the object into the current autorelease pool: it is released once at the next drain.
    Ref* autorelease();
    /// Current strong reference count.
    unsigned int getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned int referenceCount_ = 1;
};

/// The pool of objects to release at the end of the frame. Drained by the director once per
/// frame, at one safe point (never while the scene is being walked).
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object);
    /// Releases every object added since the last drain. Objects autoreleased during the drain
    /// wait for the next one.
    void drain();
    /// Number of objects waiting for the next drain.
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

/// Builds an object with `new T(args...)`, calls `init()` on it and autoreleases it; returns
/// null (and deletes it) when `init()` fails. The usual body of a `create()` factory.
template <typename T, typename... Args>
[[nodiscard]] T* createAutoreleased(Args&&... args) {
    T* object = new T(static_cast<Args&&>(args)...);
    if (object->init()) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine
