/*
 * Makes a scene start as large as the window, with a centred anchor that its position ignores.
 */
#include "stage/Scene.h"

#include "stage/Director.h"

namespace stage
{

Scene::Scene()
{
    setIgnoresAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().windowSize());
}

}
