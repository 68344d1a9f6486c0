// The window's ad overlay: where the consent dialog's answers sit, for screens of several shapes.
#include <gtest/gtest.h>

#include "app/window/AdOverlayLayout.h"

namespace {

using window::ConsentAnswerAt;
using window::ConsentDialog;

// Checks the dialog's geometry as plain numbers, with no window: for each screen size the layout
// is computed once and points taken from it are fed back to the hit test.
ImVec2 Mid(ImVec2 a, ImVec2 b) {
  return ImVec2((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// Touching edges count as inside, so a card may reach the screen's border.
bool Within(ImVec2 a, ImVec2 b, ImVec2 outerA, ImVec2 outerB) {
  return a.x >= outerA.x && a.y >= outerA.y && b.x <= outerB.x && b.y <= outerB.y;
}

TEST(AdOverlayTest, ConsentButtonsSitOnTheCardAndAnswerOnlyWhereTheyAre) {
  for (ImVec2 screen : {ImVec2(1280, 720), ImVec2(720, 1280), ImVec2(2560, 1440), ImVec2(320, 240)}) {
    const auto l = ConsentDialog(screen);
    const std::string at =
        std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
    EXPECT_TRUE(Within(l.cardMin, l.cardMax, ImVec2(0, 0), screen)) << at;
    EXPECT_TRUE(Within(l.acceptMin, l.acceptMax, l.cardMin, l.cardMax)) << at;
    EXPECT_TRUE(Within(l.declineMin, l.declineMax, l.cardMin, l.cardMax)) << at;
    EXPECT_LT(l.declineMax.x, l.acceptMin.x) << at << ": the buttons do not overlap";
    EXPECT_EQ(ConsentAnswerAt(Mid(l.acceptMin, l.acceptMax), screen), true) << at;
    EXPECT_EQ(ConsentAnswerAt(Mid(l.declineMin, l.declineMax), screen), false) << at;
    // An empty result means no answer at all, unlike false, which declines. The card's centre lies
    // on neither button, so a stray click there must not decide.
    EXPECT_EQ(ConsentAnswerAt(Mid(l.cardMin, l.cardMax), screen), std::nullopt) << at;
    EXPECT_EQ(ConsentAnswerAt(ImVec2(1, 1), screen), std::nullopt) << at;
  }
}

}  // namespace
