/*
 * Checks the message box: its texts, which listener each way of closing calls, its button states,
 * and how it splits an error from the server into parts. The fixture opens a box in the dialog
 * layer and records what its OK and Cancel listeners get. A closed box is known by having no
 * children, since the view itself remains in the layer.
 */
#include "UILayer/Common/MessageBoxView.h"
#include "Classes/UILayer/GameScreen.h"

#include <stage/Label.h>

#include <cstring>

namespace
{

struct MessageBox : GameScreen
{
    MessageBox()
    {
        launch();
        box = CMessageBoxView::create();
        ui().getDialogLayer()->addChild(box);
        box->setOkListener(
            [this](std::span<const std::uint8_t> data) { okData.emplace_back(data.begin(), data.end()); });
        box->setCancelListener([this] { ++cancels; });
        harness.run(0.5);
    }

    bool empty() const { return box->children().empty(); }

    CMessageBoxView* box = nullptr;
    // One entry for each OK, holding the bytes passed with it; the span is copied because it does
    // not own them.
    std::vector<std::vector<std::uint8_t>> okData;
    int cancels = 0;
};

TEST_F(MessageBox, ShowsTheSystemTitleAndMessageAndOkHandsBackACopyOfTheData)
{
    box->setMessageBoxString("The room is closed.");
    std::vector<std::uint8_t> data{1, 2, 3};
    box->setBoxData(data);
    // Changed after the hand-over: OK must still give 1, 2, 3, which it can only do from a copy.
    data[0] = 9;
    harness.frame();

    EXPECT_EQ(showing<stage::Label>("lab_bmf_pageName")->text(), "System message");
    EXPECT_EQ(showing<stage::Label>("txa_msgContent")->text(), "The room is closed.");
    EXPECT_EQ(showing<stage::Label>("lab_bmf_OK")->text(), "OK");
    EXPECT_EQ(showing<stage::Label>("lab_bmf_Cancel")->text(), "Cancel");
    ASSERT_TRUE(harness.tap("btn_ok"));
    EXPECT_THAT(okData, testing::ElementsAre(testing::ElementsAre(1, 2, 3)));
    EXPECT_EQ(cancels, 0);
    // The view stays where it was added, with nothing in it.
    EXPECT_TRUE(empty());
    EXPECT_EQ(box->parent(), ui().getDialogLayer());
}

TEST_F(MessageBox, CancelCloseAndATapOutsideEmptyTheViewAndOnlyCancelIsTold)
{
    // The plus turns each lambda into a plain function pointer; without it the three would have
    // different types and could not share one list.
    for (const auto close : {+[](Harness& h) { h.tap("btn_cancel"); }, +[](Harness& h) { h.tap("btn_close"); },
                             +[](Harness& h) { h.tap({40, 40}); }})
    {
        // A closed box is empty, so each way of closing gets a fresh one, on top of the fixture's
        // own.
        box = CMessageBoxView::create();
        ui().getDialogLayer()->addChild(box);
        box->setCancelListener([this] { ++cancels; });
        harness.run(0.5);
        // A tap on the panel between the buttons keeps it open.
        harness.tap({568, 200});
        ASSERT_FALSE(empty());
        close(harness);
        EXPECT_TRUE(empty());
    }
    // The fixture's first box counts into cancels too, so 1 also means that it did not hear the
    // tap on Cancel above it.
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(okData.empty());
}

TEST_F(MessageBox, TheButtonStatesShowOneButtonInCancelsPlaceOrNone)
{
    // Taken while Cancel still shows, to compare with OK's place later.
    const float cancelX = showing("btn_cancel")->screenBox().centre().x;
    box->setButtonState(7);
    harness.frame();
    EXPECT_NE(harness.showing("btn_ok"), nullptr);
    EXPECT_NE(harness.showing("btn_cancel"), nullptr);

    box->setButtonState(CMessageBoxView::NoButtons);
    harness.frame();
    EXPECT_EQ(harness.showing("btn_ok"), nullptr);
    EXPECT_EQ(harness.showing("btn_cancel"), nullptr);

    // Coming after NoButtons, this state must bring OK back as well as keep Cancel hidden.
    box->setButtonState(CMessageBoxView::OnlyOk);
    harness.frame();
    EXPECT_EQ(harness.showing("btn_cancel"), nullptr);
    EXPECT_FLOAT_EQ(showing("btn_ok")->screenBox().centre().x, cancelX);
    // What is under the finger where Cancel stood is OK now.
    harness.tap(showing("btn_ok")->screenBox().centre());
    // No data was set, yet OK still calls its listener once.
    EXPECT_EQ(okData.size(), 1u);
    EXPECT_EQ(cancels, 0);
}

TEST_F(MessageBox, ReadsTheErrorsFieldsAndCodeAndAnEmptyTextHasNone)
{
    CMD_GR_MessageError error{};
    error.lErrorCode = -7;
    std::strcpy(error.szErrorDescribe, "Table|3||closed");
    box->setMessageBoxInfo(error);
    // The text is split at each bar, and the empty part between two bars becomes <null>, so the
    // later parts keep their places.
    EXPECT_THAT(box->messageParts(), testing::ElementsAre("Table", "3", "<null>", "closed"));
    EXPECT_EQ(box->messageCode(), "-7");
    // The description is only split: it is not put into the message label.
    EXPECT_EQ(showing<stage::Label>("txa_msgContent")->text(), "");

    error.szErrorDescribe[0] = '\0';
    EXPECT_NO_THROW(box->setMessageBoxInfo(error));
    // An empty text gives no parts at all, rather than a single <null>.
    EXPECT_TRUE(box->messageParts().empty());

    // A text that fills its field without an end is read within it.
    std::memset(error.szErrorDescribe, 'x', sizeof error.szErrorDescribe);
    box->setMessageBoxInfo(error);
    // With no bar in it, the whole field comes out as one part of exactly the array's size.
    EXPECT_THAT(box->messageParts(), testing::ElementsAre(std::string(sizeof error.szErrorDescribe, 'x')));
}

}
