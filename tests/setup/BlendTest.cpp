// The fade's arithmetic and its factor sequence, without a window.
#include "setup/SetupWizard.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(BlendChannel, MovesTheSkeletonTowardThePieceByFactorFiftieths)
{
    struct Case {
        uint8_t skeleton, piece, factor, result;
    };
    const Case cases[] = {
        {200, 100, 49, 102}, // 200 - 98
        {0, 255, 49, 249},   // 0 + 249.9, truncated
        {255, 0, 49, 6},     // 255 - 249.9: toward zero, not toward minus infinity
        {255, 0, 25, 128},   // 255 - 127.5
        {0, 255, 25, 127},
        {17, 230, 0, 17},   // 0 keeps the skeleton
        {17, 230, 50, 230}, // 50 gives the piece
        {230, 17, 50, 17},
        {99, 99, 33, 99},
    };
    for (const Case& c : cases) {
        // BlendChannel changes its first argument in place, so the skeleton value is copied and
        // the case table stays intact.
        uint8_t channel = c.skeleton;
        BlendChannel(channel, c.piece, c.factor);
        // A uint8_t would print as a character, so the values are widened to int to make a failure
        // readable.
        EXPECT_EQ(int(channel), int(c.result))
            << int(c.skeleton) << " toward " << int(c.piece) << " by " << int(c.factor);
    }
}

TEST(BlendColor, BlendsEachChannelOnItsOwnAndMarksThePaletteRelativeColour)
{
    // Red sits in the lowest byte: 0x00FF00C8 is red 200, green 0, blue 255. The first result,
    // 0x0206F966, reads back as red 102, green 249, blue 6 under the marker byte 2.
    struct Case {
        ColorRef skeleton, piece;
        uint8_t factor;
        ColorRef result;
    };
    const Case cases[] = {
        // bytes: red, green, blue; byte 3 goes from 0 to 2
        {0x00FF00C8, 0x0000FF64, 49, 0x0206F966}, // 200/100, 0/255, 255/0
        {0x00123456, 0x00ABCDEF, 0, 0x02123456},
        {0x00123456, 0x00ABCDEF, 50, 0x02ABCDEF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlendColor(c.skeleton, c.piece, c.factor), c.result) << std::hex << c.skeleton << " " << c.piece;
}

TEST(BlendColor, ReadsAndWritesTheScreenColoursInRedGreenBlueOrder)
{
    const QRgb skull = qRgb(200, 0, 255);
    const QRgb computer = qRgb(100, 255, 0);
    EXPECT_EQ(ToColorRef(skull), 0x00FF00C8u);
    // qRgb sets alpha to 255, so equality also requires that ToRgb does not carry the marker byte
    // 2 into the alpha.
    EXPECT_EQ(ToRgb(BlendColor(ToColorRef(skull), ToColorRef(computer), 49)), qRgb(102, 249, 6));
}

TEST(NextBlendFactor, RunsDownToZeroUpToFiftyAndDownAgainUsingEachEndOnce)
{
    // From the values at program start, pass by pass.
    std::vector<int> factors;
    // Starting at 50 and falling, the first call already gives 49, so the starting 50 is not
    // recorded.
    BlendStep state {kBlendFactorMax, false};
    // 50 passes fall from 49 to 0, 50 rise from 1 to 50, and the last 2 show the second turn.
    for (int pass = 0; pass < 102; ++pass) {
        state = NextBlendFactor(state.factor, state.rising);
        factors.push_back(state.factor);
    }
    std::vector<int> expected;
    for (int f = 49; f >= 0; --f)
        expected.push_back(f);
    for (int f = 1; f <= 50; ++f)
        expected.push_back(f);
    expected.push_back(49);
    expected.push_back(48);
    EXPECT_EQ(factors, expected);
}

TEST(BlendImageRow, WritesOnlyItsRow)
{
    QImage skeleton(3, 2, QImage::Format_RGB32);
    skeleton.fill(qRgb(0, 0, 0));
    QImage piece(3, 2, QImage::Format_RGB32);
    piece.fill(qRgb(250, 100, 50));
    QImage out(3, 2, QImage::Format_RGB32);
    // A fill unlike either source makes a stray write to row 0 visible.
    out.fill(qRgb(1, 2, 3));
    // Factor 25 is halfway from black, so 250, 100, 50 becomes 125, 50, 25.
    BlendImageRow(skeleton, piece, out, 1, 25);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(out.pixel(x, 0), qRgb(1, 2, 3));
        EXPECT_EQ(out.pixel(x, 1), qRgb(125, 50, 25));
    }
}

} // namespace
