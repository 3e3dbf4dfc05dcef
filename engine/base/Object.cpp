#include "stage/Object.h"

#include <vector>

namespace stage
{
namespace
{

std::vector<Ref<const Object>>& pool()
{
    // Never destroyed: what is still in it at exit may refer to services that are gone by then.
    static auto* objects = new std::vector<Ref<const Object>>;
    return *objects;
}

}

Object::~Object() = default;

void Object::release() const
{
    if (--m_references != 0)
        return;
    m_lifeToken.reset();
    // A destructor may hold its own object in a Ref for a moment; that must not destroy it again.
    m_references = 1;
    delete this;
}

std::weak_ptr<const void> Object::lifeToken() const
{
    if (!m_lifeToken)
        m_lifeToken = std::make_shared<char>();
    return m_lifeToken;
}

void autorelease(Ref<const Object> object)
{
    pool().push_back(std::move(object));
}

void drainAutoreleasePool()
{
    // Destructors may autorelease more.
    while (!pool().empty())
        std::exchange(pool(), {});
}

}
