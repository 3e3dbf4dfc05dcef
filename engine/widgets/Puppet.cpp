/*
 * Plays the named animations of a layout whose file was registered under its stem. addFile() has
 * to run before create() can find a name; play() then starts a movement on the root widget, and
 * tell() passes its start, loops and completion to the listener.
 */
#include "stage/Puppet.h"

#include "stage/Files.h"

#include <map>

namespace stage
{
namespace
{

std::map<std::string, std::string, std::less<>>& puppetFiles()
{
    static std::map<std::string, std::string, std::less<>> files;
    return files;
}

}

// Two files with the same stem share one entry, so the later call replaces the path of the earlier
// one.
void Puppet::addFile(std::string_view path)
{
    // "ui/Loading.ExportJson" is known as "Loading".
    puppetFiles()[files::Path(path).stem().string()] = path;
}

Puppet* Puppet::create(std::string_view name)
{
    const auto file = puppetFiles().find(name);
    if (file == puppetFiles().end())
    {
        reportAssetFault(format("no part animation \"%s\" is known", name));
        return nullptr;
    }
    Widget* root = loadLayout(file->second);
    if (!root)
        return nullptr;
    auto* puppet = new Puppet(std::string(name), root);
    autorelease(puppet);
    return puppet;
}

Puppet::Puppet(std::string name, Widget* root) : m_name(std::move(name)), m_root(root)
{
    addChild(root);
    for (const auto& animation : root->animations())
        m_movements.push_back(animation->name());
}

LayoutAnimation* Puppet::current() const
{
    // hasAnimation() is asked first because animation() reports an asset fault for a name it does
    // not find.
    return m_current.empty() || !m_root->hasAnimation(m_current) ? nullptr : m_root->animation(m_current);
}

void Puppet::play(std::string_view movement, std::optional<bool> loop)
{
    // Stopping comes before m_current changes, as stop() finds the running animation by that name.
    // An unknown movement therefore still stops the old one.
    stop();
    LayoutAnimation* animation = m_root->animation(movement);
    if (!animation)
        return;
    m_current = movement;
    animation->setSpeed(m_speed);
    animation->setLoopListener([this] { tell(MovementEvent::LoopCompleted); });
    animation->play([this] { tell(MovementEvent::Completed); }, loop);
    tell(MovementEvent::Started);
}

void Puppet::stop()
{
    if (LayoutAnimation* animation = current())
        animation->stop();
}

bool Puppet::isPlaying() const
{
    const LayoutAnimation* animation = current();
    return animation && animation->isPlaying();
}

void Puppet::setSpeed(float speed)
{
    m_speed = speed;
    if (LayoutAnimation* animation = current())
        animation->setSpeed(speed);
}

void Puppet::tell(MovementEvent event)
{
    // The listener may remove the puppet.
    const Ref<Puppet> keep(this);
    // A copy, because the listener may call play() and so replace m_current while it still reads
    // the name.
    const std::string movement = m_current;
    if (m_listener)
        m_listener(*this, event, movement);
}

}
