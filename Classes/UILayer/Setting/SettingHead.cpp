/*
 * Lets the player pick a preset head and send the choice to the server. init builds the strip in
 * code, one check box per preset with a hidden mark as its child, and selects the one that the
 * present face id names. onSelectHeader moves the choice and records its number, which
 * onClickSetAvator turns into a face id and sends; closing the view sends nothing. The strip holds
 * the boxes as children, while the view keeps plain pointers to them.
 */
#include "UILayer/Setting/SettingHead.h"

#include "ComLayer/SocketManager.h"
#include "Core/SoundManager.h"
#include "Data/LogonRecords.h"
#include "Data/UserServiceRecords.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "Platform/LogAnalysisProxy.h"

#include <stage/CheckBox.h>
#include <stage/Label.h>
#include <stage/Panel.h>
#include <stage/ScrollView.h>

#include <algorithm>

namespace
{

constexpr std::string_view Layout = "14_heads";
constexpr std::string_view ChosenMark = "ui/userInfo/a1.png";
constexpr std::string_view ReturnSound = "audio_return";
constexpr std::string_view MarkName = "img_chosen";
/// Room on each side of a head in the strip, and at the strip's ends.
constexpr float HeadMargin = 16, StripEnds = 320;

// The pictures are numbered from 1, like the presets: number 3 ends in userInfo/t3.png.
std::string presetPicture(std::int32_t number)
{
    return stage::format("%s%s%d.png", ViewRecipe::ThemeRoot, "userInfo/t", number);
}

}

bool CSettingHead::init()
{
    if (!CViewBase::init())
        return false;
    CLogAnalysisProxy::instance()->postPage();
    m_pLayout = ViewRecipe::addCentredLayout(*ViewRecipe::addWindowLayer(*this), Layout);
    // Without its layout the view still counts as made, but has no strip and no buttons.
    if (!m_pLayout)
        return true;
    m_pLayout->setTouchable(true);
    if (auto* back = m_pLayout->find("btn_back"))
    {
        back->setTouchable(true);
        back->setClickListener([this](stage::Widget&) { onBtnCloseClickHandler(); });
    }

    // Only a preset face is shown as chosen: a face id of 1000 and more names the preset by what lies above 1000.
    const std::int32_t face = CUserManager::instance()->getGlobalUserData().wFaceID;
    m_pHeads = m_pLayout->find<stage::ScrollView>("svHeads");
    if (m_pHeads)
    {
        m_pHeads->setTouchable(true);
        // The probe is measured and never added to the strip: a head's size is needed before the
        // strip's width can be set. Its size stands for every head when they are spaced out.
        const auto probe = stage::makeRef<stage::CheckBox>();
        probe->setPictures(presetPicture(PresetCount - 1), presetPicture(PresetCount - 1));
        const stage::Size head = probe->contentSize();
        const stage::Size strip = m_pHeads->contentSize();
        // A head takes its width and 16 on both sides, which for ten heads makes the 320 of
        // StripEnds. Heads 100 wide give 1320: the last centre lies at 66 + 9 * 132 = 1254, its
        // edge at 1304, and 16 remain. StripEnds must therefore change with PresetCount or
        // HeadMargin. The strip is never made narrower than its window.
        m_pHeads->setInnerSize({std::max(PresetCount * head.width + StripEnds, strip.width), strip.height});
        for (std::int32_t i = 0; i < PresetCount; ++i)
        {
            const auto box = stage::makeRef<stage::CheckBox>();
            box->setPictures(presetPicture(i + 1), presetPicture(i + 1));
            box->setName(stage::format("chb_head%d", i + 1));
            // onSelectHeader reads the preset's number back from this tag; numbering from 1 leaves
            // 0 free for no choice.
            box->setTag(i + 1);
            box->setTouchable(true);
            box->setPosition({head.width / 2 + HeadMargin + (head.width + 2 * HeadMargin) * static_cast<float>(i),
                              box->contentSize().height / 2});
            const auto mark = stage::makeRef<stage::ImageView>();
            mark->setPicture(ChosenMark);
            mark->setName(MarkName);
            mark->setContentSize(head);
            mark->setVisible(false);
            box->addChild(mark.get());
            box->setSelectListener([this](stage::CheckBox& pressed, bool) { onSelectHeader(pressed); });
            m_pHeads->inner()->addChild(box.get());
            // A plain pointer, good for as long as the strip keeps the box; the local reference
            // ends with this pass.
            m_heads.push_back(box.get());
            // Face id 1003 selects preset 3; an id that names none of the presets leaves nothing
            // chosen.
            if (face == PresetBase + i + 1)
            {
                select(*box, true);
                m_nChosen = i + 1;
            }
        }
    }

    if (auto* set = m_pLayout->find("btnSet"))
    {
        set->setTouchable(true);
        ViewRecipe::onRelease(set, [this] { onClickSetAvator(); });
    }
    if (auto* upload = m_pLayout->find("btnUpload"))
    {
        upload->setEnabled(false);
        upload->setTouchable(false);
    }
    ViewRecipe::setText(m_pLayout->find<stage::Label>("lblMain"), "head_header");
    ViewRecipe::setText(m_pLayout->find<stage::Label>("lblSet"), "head_setavator");
    ViewRecipe::setText(m_pLayout->find<stage::Label>("lblUpload"), "head_upload");
    ViewRecipe::popIn(*m_pLayout);
    return true;
}

// Box and mark are changed together here, so that they cannot disagree; the mark is found by the
// name init gave it.
void CSettingHead::select(stage::CheckBox& box, bool selected)
{
    box.setSelected(selected);
    if (auto* mark = box.find(MarkName))
        mark->setVisible(selected);
}

// Clears the whole strip before setting the pressed box, and does not look at the state the box
// reports, so tapping the chosen head again leaves it chosen.
void CSettingHead::onSelectHeader(stage::CheckBox& pressed)
{
    for (stage::CheckBox* box : m_heads)
        select(*box, false);
    m_nChosen = pressed.tag();
    select(pressed, true);
}

// Preset 3 goes out as face id 1003. The local user data is not changed here and still holds the
// old face id.
void CSettingHead::onClickSetAvator()
{
    const SetFaceRequest request{CUserManager::instance()->getGlobalUserID(),
                                 static_cast<std::uint16_t>(PresetBase + m_nChosen)};
    CSocketManager::instance()->sendData(MDM_GP_USER, SUB_GP_SET_FACE, Payload::of(request));
}

void CSettingHead::onBtnCloseClickHandler()
{
    CSoundManager::instance()->playEffectWithKey(std::string(ReturnSound), false);
    removeAllChildren(true);
    // The removal may end the view's life, so it comes last and no member may be used after it.
    removeFromParent(true);
}

void CSettingHead::onExit()
{
    CSoundManager::instance()->playEffectWithKey(std::string(ReturnSound), false);
    CViewBase::onExit();
}
