// The root of what is on the screen. It has the size of the design and ignores its anchor.
#pragma once

#include "stage/Node.h"

namespace stage
{

class Scene : public Node
{
public:
    Scene();
};

}
