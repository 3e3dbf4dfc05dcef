// The table's layouts put together as a hand in progress shows them: eight seats at their places, the board, the pot
// and the controls. Every picture must exist and every text must fit; the picture is kept for looking at.
#include "LayoutLook.h"

#include <stage/Label.h>

#include <array>

namespace
{

/// Where each chair's seat stands on the table, by its place from the bottom centre round to the bottom right.
constexpr std::array<stage::Vec2, 8> SeatPoints{
    {{403, 60}, {57, 60}, {-65, 249}, {57, 455}, {403, 455}, {748, 455}, {885, 249}, {748, 60}}};
// The width of a seat's layout, used to mirror its parts and to find the seats right of the
// middle. It has to follow the layout if that changes.
constexpr float SeatWidth = 330;

// The upper four bits and the lower four bits of the card each become a decimal number in the
// name: 0x2A gives card_2_10.png and 0x0D gives card_0_13.png.
std::string cardPicture(int card)
{
    return stage::format("ui/tables/pokers/card_%d_%d.png", card >> 4, card & 0x0F);
}

// The texts of one seat. An empty bet means that no bet is shown, while a null one would be read
// through, so it must be a string.
struct Seat
{
    const char* name;
    const char* chips;
    const char* bet;
};

struct TableLook : LayoutLook
{
    // A layout that does not load has already been reported by load() and comes back as null,
    // without being added to the parent.
    stage::Widget* add(std::string_view layout, stage::Node* parent)
    {
        stage::Widget* root = load(layout);
        if (root)
            parent->addChild(root);
        return root;
    }

    // A missing name, or a widget of another type, fails the test but does not stop it; the caller
    // gets null and has to check it where the widget may be absent.
    template <class W = stage::Widget>
    static W* in(stage::Widget* root, std::string_view name)
    {
        W* widget = root->find<W>(name);
        EXPECT_TRUE(widget) << name;
        return widget;
    }

    static void setText(stage::Widget* root, std::string_view name, std::string_view text)
    {
        if (auto* label = in<stage::Label>(root, name))
            label->setText(text);
    }

    /// A seat at its place; seats on the right keep their cards and dealer button on the felt's side.
    void seat(int place, const Seat& who, bool dealer)
    {
        stage::Widget* chair = add("ui/04_gameTable_ChairItem.ExportJson", layer);
        chair->setPosition(SeatPoints[place]);
        // The limit is 568 - 165 = 403. The two middle seats lie exactly on it and are not
        // mirrored; those at 748 and 885 are. A part at x = 100 moves to 330 - 100 = 230.
        if (SeatPoints[place].x > 568 - SeatWidth / 2)
            for (const char* name : {"img_poker_1", "img_poker_2", "img_poker_3", "img_poker_4", "img_bankerIco"})
                if (stage::Widget* part = in(chair, name))
                    part->setPosition({SeatWidth - part->position().x, part->position().y});
        setText(chair, "lab_userName", who.name);
        setText(chair, "lab_userScore", who.chips);
        in(chair, "img_bankerIco")->setVisible(dealer);
        // The bottom seats, at a height of 60, have their dealer button raised to 150. This comes
        // after the mirroring and keeps the x found there; the other way round would give the same
        // place, but a fixed x here would undo it.
        if (SeatPoints[place].y < 100)
            in(chair, "img_bankerIco")->setPosition({in(chair, "img_bankerIco")->position().x, 150});
        const bool own = place == 0;
        // The own seat shows its two cards open in the first two pictures, and the other two are
        // for the rest of the players. Place 0 is the own one.
        in(chair, "img_poker_3")->setVisible(!own);
        in(chair, "img_poker_4")->setVisible(!own);
        if (own)
        {
            in(chair, "img_poker_1")->setPicture(cardPicture(0x21));
            in(chair, "img_poker_2")->setPicture(cardPicture(0x0D));
            in(chair, "img_poker_1")->setVisible(true);
            in(chair, "img_poker_2")->setVisible(true);
        }
        if (*who.bet)
        {
            // The bet lies towards the middle of the felt.
            const stage::Vec2 at = SeatPoints[place];
            // The seats at the far left and right hang partly over the edge, so they get their own
            // offsets: x = -65 gives 262, x = 885 gives 68. By height, 60 gives 160, 455 gives 12
            // and 249 gives 40.
            const float x = at.x < 0 ? 262 : at.x > 800 ? 68 : 250;
            const float y = at.y < 100 ? 160 : at.y > 400 ? 12 : 40;
            in(chair, "img_addScoreBg")->setPosition({x, y});
            in(chair, "img_addScoreBg")->setVisible(true);
            setText(chair, "lab_bmf_addScore", who.bet);
        }
        // The seats are kept so that the test can go over their labels once all texts are set.
        seats.push_back(chair);
    }

    std::vector<stage::Widget*> seats;
};

TEST_F(TableLook, AHandInProgressHasEveryPictureAndEveryTextFits)
{
    stage::Widget* felt = add("ui/04_gameTable.ExportJson", layer);
    // A zero stands for a card not yet dealt, so four cards lie open and the fifth place is left
    // as the layout has it. The pictures are counted from 1, the array from 0.
    const std::array<int, 5> board{0x31, 0x2A, 0x17, 0x3D, 0};
    for (std::size_t card = 0; card < board.size(); ++card)
        if (board[card] != 0)
        {
            auto* image = in(felt, stage::format("img_poker_%d", card + 1));
            image->setPicture(cardPicture(board[card]));
            image->setVisible(true);
        }
    setText(felt, "lab_bmf_tableScore", "2.4K");
    setText(felt, "lab_bmf_tableBlind", "Buy-in:5000 Table:3 Blinds:50/100");

    const std::array<Seat, 8> who{{{"You", "8,450", ""},
                                   {"Call", "6,200", "400"},
                                   {"Fold", "9,900", "50"},
                                   {"Ravi", "12,050", ""},
                                   {"Raise", "4,775", "400"},
                                   {"Fold", "5,000", ""},
                                   {"Edith", "15,300", ""},
                                   {"Check", "7,125", ""}}};
    // Place 7 has the dealer button, a mirrored seat at the bottom, so both shifts of the button
    // are put to use.
    for (int place = 0; place < 8; ++place)
        seat(place, who[place], place == 7);

    stage::Widget* controls = add("ui/04_gameTable_controlLayer.ExportJson", layer);
    for (const auto& [name, text] :
         std::initializer_list<std::pair<const char*, const char*>>{{"lab_bmf_fold", "Fold"},
                                                                    {"lab_bmf_call", "Call 400"},
                                                                    {"lab_bmf_raise", "Raise"},
                                                                    {"lab_bmf_fixedValueRaise_1", "Pot"},
                                                                    {"lab_bmf_fixedValueRaise_2", "4x BB"},
                                                                    {"lab_bmf_fixedValueRaise_3", "3x BB"}})
        setText(controls, name, text);
    // The boxes for acting ahead are hidden, as the picture shows the player's own turn with its
    // buttons.
    for (const char* box : {"chb_autoCheckOrFold", "chb_autoCall", "chb_autoCallAny"})
        in(controls, box)->setVisible(false);
    in(felt, "lab_bmf_waitingFor")->setVisible(false);
    in(felt, "btnChange")->setVisible(false);

    // The frames have to run before the checks, so that pictures asked for while drawing can still
    // add to the faults.
    harness.run(0.5);
    EXPECT_THAT(faults, testing::IsEmpty());
    // A text that is cut off by its label's box fails here. The bet is looked at even where the
    // seat has none.
    for (stage::Widget* chair : seats)
        for (const char* label : {"lab_userName", "lab_userScore", "lab_bmf_addScore"})
            EXPECT_FALSE(in(chair, label)->clipped()) << label;
    EXPECT_TRUE(harness.shot("table-look.png"));
}

}
