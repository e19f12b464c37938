/*
 * Keeps the count inside the object, which deletes itself when the last reference goes. The pool
 * stores bare pointers without retaining them, so its later release() uses up a reference the
 * object already had.
 */
#include "engine/base/Ref.h"

#include "engine/base/Macros.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ENGINE_ASSERT(referenceCount_ > 0, "retain of a released object");
    ++referenceCount_;
}

void Ref::release() {
    ENGINE_ASSERT(referenceCount_ > 0, "release of a released object");
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    // Destructors run by release() may autorelease more objects; the swap sends those to the other
    // vector, so this loop's iterators stay valid.
    draining_.swap(objects_);
    for (Ref* object : draining_) {
        object->release();
    }
    draining_.clear();
}

}  // namespace engine
