/*
 * Runs the raise panel, which ends with one amount, or a dismissal, passed to the callback. init
 * loads the layout and moves its widgets out of sight, showView slides them back, and
 * setSliderValue supplies the range and the blind. The slider and the fast buttons both write
 * m_lAmount, which the confirm button then sends. Every outcome goes through choose, which calls
 * back, plays a sound and removes the panel, so without a callback no choice has an effect.
 */
#include "UILayer/Table/AddChipView.h"

#include "Core/SoundManager.h"
#include "Core/UIUnity.h"
#include "UILayer/Common/ViewRecipe.h"

#include <stage/Action.h>
#include <stage/Layer.h>
#include <stage/Menu.h>

namespace
{

constexpr stage::Size Window{1136, 640};
constexpr float ColumnWidth = 200;
// The widgets lie above the catcher, so the panel's controls come before the tap that dismisses
// it.
constexpr int CatcherZ = 2, WidgetsZ = 3;

void play(std::string_view sound)
{
    CSoundManager::instance()->playEffectWithKey(std::string(sound), false);
}

}

bool CAddChipView::init()
{
    if (!CViewBase::init())
        return false;
    // A tap beside the panel's column dismisses it; the column itself is the panel's.
    stage::Menu* catcher = ViewRecipe::addTapCatcher(*this, touchPriority(), CatcherZ, [this] { touchToBack(); });
    // The column spans x from 1136 - 200 = 936 to the right edge, over the full height.
    ViewRecipe::maskOver(*catcher, {{Window.width - ColumnWidth, 0}, {ColumnWidth, Window.height}});

    stage::WidgetLayer* widgets = ViewRecipe::addWidgetLayer(*this, WidgetsZ, touchPriority());
    stage::Widget* root = stage::loadLayout(ViewRecipe::layoutPath("04_gameTable_Raise"));
    if (!root)
        return false;
    widgets->addChild(root);
    m_pBg = root->find("img_bg");
    m_pSlider = root->find<stage::Slider>("sl_raise");
    m_pRaiseCore = root->find<stage::Label>("lab_bmf_raiseCore");
    m_pConfirm = root->find<stage::Button>("btn_raise");
    m_pConfirmText = root->find<stage::Label>("lab_bmf_raise");
    // Widget names and tags count from 1 and the arrays from 0, so button 1 belongs to index 0.
    // onFastRaise undoes this shift.
    for (std::size_t i = 0; i < m_pFast.size(); ++i)
    {
        m_pFast[i] = root->find<stage::Button>(stage::format("btn_raise_%d", i + 1));
        m_pFastTexts[i] = root->find<stage::Label>(stage::format("lab_bmf_raise_%d", i + 1));
        if (!m_pFast[i] || !m_pFastTexts[i])
            return false;
        m_pFast[i]->setTag(static_cast<int>(i + 1));
        m_pFast[i]->setClickListener([this](stage::Widget& button) { onFastRaise(button.tag()); });
    }
    // hideView dereferences these widgets without a test, so a missing one has to end init here.
    if (!m_pBg || !m_pSlider || !m_pRaiseCore || !m_pConfirm || !m_pConfirmText)
        return false;
    m_pSlider->setTouchable(true);
    m_pSlider->setChangeListener([this](stage::Slider&, float percent) { sliderEvent(percent); });
    m_pConfirm->setClickListener([this](stage::Widget&) { onAddChipComfirmHandler(); });
    // The animations are optional: init succeeds without them, and playAllIn does nothing when the
    // one it needs is null.
    if (root->hasAnimation("showAllIn"))
        m_pShowAllIn = root->animation("showAllIn");
    if (root->hasAnimation("hideAllIn"))
        m_pHideAllIn = root->animation("hideAllIn");

    // 0 means that no amount has been set yet, and the confirm handler ignores it.
    m_lAmount = 0;
    m_pRaiseCore->setText("0");
    for (const char* sound : {"audio_dialog", "audio_return", "audio_raise", "audio_raisegirl", "audio_onturn"})
        CSoundManager::instance()->preloadEffectWithKey(sound);
    play("audio_dialog");
    // Comes after all lookups, since it moves the widgets found above.
    hideView();
    return true;
}

// Moves each widget relative to where it stands: the buttons to the mirrored y (40 becomes -40),
// the column right by its own width. It is not repeatable, because a second call would bring the
// buttons back and push the column out further. showView is its exact inverse.
void CAddChipView::hideView()
{
    const float width = m_pBg->contentSize().width;
    // The fast buttons are listed one by one here, while showView loops over the whole array, so a
    // change in their number must be made here as well. The casts give the list a single element
    // type.
    for (stage::Widget* button : {static_cast<stage::Widget*>(m_pFast[0]), static_cast<stage::Widget*>(m_pFast[1]),
                                  static_cast<stage::Widget*>(m_pFast[2]), static_cast<stage::Widget*>(m_pFast[3]),
                                  static_cast<stage::Widget*>(m_pFast[4]), static_cast<stage::Widget*>(m_pConfirm)})
        button->setPosition({button->position().x, -button->position().y});
    for (stage::Widget* column :
         {m_pBg, static_cast<stage::Widget*>(m_pSlider), static_cast<stage::Widget*>(m_pRaiseCore)})
        column->setPosition({column->position().x + width, column->position().y});
}

// Call it once after hideView; the targets are computed from the present positions, so they are
// right only when the widgets stand where hideView put them.
void CAddChipView::showView(float duration)
{
    for (stage::Button* button : m_pFast)
        showUIWidget(button, WidgetDire::Up, duration);
    showUIWidget(m_pConfirm, WidgetDire::Up, duration);
    for (stage::Widget* column :
         {m_pBg, static_cast<stage::Widget*>(m_pSlider), static_cast<stage::Widget*>(m_pRaiseCore)})
        showUIWidget(column, WidgetDire::Sideways, duration);
}

void CAddChipView::showUIWidget(stage::Widget* widget, WidgetDire direction, float duration)
{
    widget->setTouchable(true);
    // With these two directions a widget becomes touchable but stays in place.
    if (direction == WidgetDire::None || direction == WidgetDire::Still)
        return;
    const stage::Vec2 at = widget->position();
    // Undoes hideView: with a background 200 wide, x goes from 1136 to 936, and a y of -40 goes to
    // 40.
    const stage::Vec2 to = direction == WidgetDire::Sideways ? stage::Vec2{at.x - m_pBg->contentSize().width, at.y}
                                                             : stage::Vec2{at.x, -at.y};
    // Ends a movement still under way, which would otherwise pull the widget to another target at
    // the same time.
    widget->stopAllActions();
    widget->runAction(
        stage::sequence({stage::moveTo(duration, to), stage::call([this, widget] { widgetActCallBack(widget); })}));
}

void CAddChipView::widgetActCallBack(stage::Widget* widget)
{
    // The fast raises follow the blind that the range brought in the meantime.
    widget->setTouchable(true);
    setBlindValue(m_lBlind);
}

// The maximum comes before the minimum in the arguments. A maximum of 0 or one below the minimum
// is ignored and leaves the former range in force.
void CAddChipView::setSliderValue(std::int32_t maximum, std::int32_t minimum, std::int32_t blind)
{
    if (maximum == 0 || maximum < minimum)
        return;
    m_lMaximum = maximum;
    m_lMinimum = minimum;
    // The amount starts at the minimum, so confirming without touching the slider raises by that.
    m_lAmount = minimum;
    // A blind of 0 or less keeps the previous one.
    if (blind > 0)
        m_lBlind = blind;
    // Follows the new limits, because it enables the fast buttons by comparing with them.
    setBlindValue(m_lBlind);
    m_pRaiseCore->setText(CUIUnity::longToUnitString(m_lAmount));
    m_pSlider->setPercent(0);
    m_pConfirmText->setText(CUIUnity::longToUnitString(m_lMinimum));
}

void CAddChipView::setBlindValue(std::int32_t blind)
{
    if (blind > 0)
        m_lBlind = blind;
    for (std::size_t i = 0; i < m_pFast.size(); ++i)
    {
        // Multiplied in 64 bits so that a large blind cannot overflow before the comparison:
        // 1000000000 times 3 is already past the 32-bit limit of 2147483647.
        const std::int64_t amount = std::int64_t{m_lBlind} * FastFactors[i];
        m_pFastTexts[i]->setText(CUIUnity::longToUnitString(amount));
        // Both limits are included. onFastRaise does not compare with the range itself, so this is
        // where it is applied to the fast buttons.
        m_pFast[i]->setEnabled(amount >= m_lMinimum && amount <= m_lMaximum);
    }
}

void CAddChipView::playAllIn(bool shown)
{
    stage::LayoutAnimation* animation = shown ? m_pShowAllIn : m_pHideAllIn;
    // Does nothing if the wanted state is already reached, the animation is absent or it is still
    // playing. m_bAllIn then keeps its value, so a later slider event can ask again.
    if (m_bAllIn == shown || !animation || animation->isPlaying())
        return;
    animation->play();
    m_bAllIn = shown;
}

void CAddChipView::sliderEvent(float percent)
{
    if (percent >= 100)
    {
        // While the slider rests at the top, further events stop here, so the sounds and the
        // amount are not repeated. Any position between the ends releases the latch.
        if (m_bEdgeLatch)
            return;
        m_bEdgeLatch = true;
        playAllIn(true);
        play("audio_onturn");
    }
    else if (percent > 0)
    {
        playAllIn(false);
        m_bEdgeLatch = false;
    }
    else
    {
        playAllIn(false);
        if (m_bEdgeLatch)
            return;
        m_bEdgeLatch = true;
    }
    play("audio_raise");
    // The percentage is cut to a whole number: with limits 200 and 1000, 25.7 counts as 25 and
    // gives 200 + 800 * 25 / 100 = 400. At 100 the result is exactly the maximum. The 64-bit
    // product keeps a wide range times 100 from overflowing.
    m_lAmount = static_cast<std::int32_t>(std::int64_t{m_lMinimum} + (std::int64_t{m_lMaximum} - m_lMinimum) *
                                                                         static_cast<std::int64_t>(percent) / 100);
    m_pRaiseCore->setText(CUIUnity::longToUnitString(m_lAmount));
    // At the minimum the button shows the sum, as setSliderValue sets it, and above it the word
    // for a raise.
    m_pConfirmText->setText(m_lAmount == m_lMinimum ? CUIUnity::longToUnitString(m_lMinimum)
                                                    : ViewRecipe::text("Raise"));
}

// Callers must have tested m_callback, as it is called here without a check.
void CAddChipView::choose(std::int32_t amount, std::string_view sound)
{
    // The call goes through a local callback, so it does not depend on the member while it runs.
    const AddScoreCallBack callback = m_callback;
    callback(amount);
    play(sound);
    // Stays last, because removal may release the panel; no member is touched after it, and the
    // callers do nothing more either.
    removeFromParent();
}

void CAddChipView::onAddChipComfirmHandler()
{
    if (m_callback && m_lAmount != 0)
        choose(m_lAmount, "audio_raisegirl");
}

void CAddChipView::onFastRaise(int tag)
{
    // Tag 1 reads the factor at index 0; the test keeps the index inside the table.
    if (tag >= 1 && tag <= static_cast<int>(FastFactors.size()))
        m_lAmount = m_lBlind * FastFactors[static_cast<std::size_t>(tag - 1)];
    if (m_callback && m_lAmount > 0)
        choose(m_lAmount, "audio_raisegirl");
}

void CAddChipView::touchToBack()
{
    // The callback receives the dismissal in place of an amount, so it hears of this ending too.
    // Without a callback the tap has no effect and the panel stays.
    if (m_callback)
        choose(Dismissed, "audio_return");
}
