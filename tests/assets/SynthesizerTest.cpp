// The sound generator: recipes are read strictly, levels come out where the
// recipe puts them, and a loop joins its end to its start even when its
// frequencies and its noise do not fit the loop by themselves.
#include "wavegen/Synthesizer.h"
#include "wavegen/Recipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

WaveGen::Recipe Read(const std::string& text)
{
    std::istringstream stream(text);
    return WaveGen::ParseRecipe(stream);
}

std::vector<double> Render(const std::string& text)
{
    const WaveGen::Recipe recipe = Read(text);
    return WaveGen::Synthesizer(recipe).Render();
}

double Peak(const std::vector<double>& sound)
{
    double peak = 0;
    for (double sample : sound)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

double LargestStep(const std::vector<double>& sound)
{
    double largest = 0;
    for (size_t i = 1; i < sound.size(); ++i)
        largest = std::max(largest, std::abs(sound[i] - sound[i - 1]));
    return largest;
}

TEST(Synthesizer, NormalisesToTheRecipesPeak)
{
    const auto sound = Render("rate 22050\nseconds 0.5\npeak -6\nvoice saw 220 0.1\n  lowpass 2000\n");
    EXPECT_EQ(sound.size(), 11025u);
    EXPECT_NEAR(20 * std::log10(Peak(sound)), -6.0, 0.01);
}

struct LoopCase {
    const char* name;
    const char* voice;
};

void PrintTo(const LoopCase& loop, std::ostream* out) { *out << loop.name; }

class LoopSeam : public ::testing::TestWithParam<LoopCase> { };

// 440.3 Hz does not fit one second, nor does a 0.7 Hz tremolo; noise never
// repeats. Each must still run from the last sample into the first one as
// smoothly as from one sample to the next.
TEST_P(LoopSeam, JoinsWithoutAJump)
{
    const auto sound = Render(std::string("rate 22050\nseconds 1\nloop 0.1\npeak -2\n") + GetParam().voice);
    const double seam = std::abs(sound.front() - sound.back());
    EXPECT_LE(seam, LargestStep(sound)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Recipes, LoopSeam,
    ::testing::Values(LoopCase {"sine", "voice sine 440.3\n  tremolo 0.7 0.5\n"},
        LoopCase {"vibrato", "voice square 880\n  vibrato 3.3 5\n"},
        LoopCase {"noise", "voice noise 1\n  lowpass 800\n  flutter 9 0.8\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Synthesizer, TunesALoopToWholeCycles)
{
    // Without tuning, 440.3 Hz would end a third of a cycle off and jump.
    const auto sound = Render("rate 22050\nseconds 1\nloop 0.01\nvoice sine 440.3\n");
    int upwardCrossings = 0;
    for (size_t i = 1; i < sound.size(); ++i)
        upwardCrossings += sound[i - 1] < 0 && sound[i] >= 0;
    EXPECT_NEAR(upwardCrossings, 440, 1);
}

TEST(Synthesizer, FadesAOneShotInAndOut)
{
    const auto sound = Render("rate 22050\nseconds 1\nvoice noise 1\n  attack 0.2\n  release 0.2\n");
    EXPECT_LT(std::abs(sound.front()), 0.001);
    EXPECT_LT(std::abs(sound.back()), 0.01);
}

TEST(Synthesizer, GivesTheSameSoundEveryBuild)
{
    const std::string recipe = "rate 22050\nseconds 0.2\nvoice noise 1\n  seed 7\nvoice crackle 100\n";
    EXPECT_EQ(Render(recipe), Render(recipe));
}

struct MistakeCase {
    const char* recipe;
    const char* message;
};

void PrintTo(const MistakeCase& recipe, std::ostream* out) { *out << recipe.message; }

class RecipeMistake : public ::testing::TestWithParam<MistakeCase> { };

TEST_P(RecipeMistake, IsRefused)
{
    try {
        Read(GetParam().recipe);
        FAIL() << "no error for: " << GetParam().recipe;
    } catch (const WaveGen::RecipeError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Recipes, RecipeMistake,
    ::testing::Values(MistakeCase {"rate 48000\nvoice sine 1\n", "rate must be 22050 or 44100"},
        MistakeCase {"seconds 2\nloop 0.1\nvoice sine 100\n  glide 200\n", "line 3: a voice of a loop cannot glide"},
        MistakeCase {"voice sine 100\n  wobble 3\n", "line 2: unknown voice setting 'wobble'"},
        MistakeCase {"voice sine 100\n  sweep 300\n", "line 2: 'sweep' needs a filter"},
        MistakeCase {"voice hum 100\n", "line 1: unknown wave 'hum'"},
        MistakeCase {"voice sine 1x\n", "line 1: '1x' is not a number"},
        MistakeCase {"peak 0\nvoice sine 1\n", "below 0 dBFS"}, MistakeCase {"seconds 1\n", "no voice"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

} // namespace
