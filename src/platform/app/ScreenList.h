#pragma once

#include <functional>
#include <vector>

namespace Platform {

// One screen of the program: how to create it into the reference its stage
// holds it by, and how to destroy it again. Each subsystem lists its own screens
// once; the program body and the tests create and destroy them from these
// lists and nowhere else.
struct ScreenEntry {
    std::function<void()> create;
    std::function<void()> destroy;
};

using ScreenList = std::vector<ScreenEntry>;

template <typename Form> ScreenEntry ScreenOf(Form*& reference)
{
    return {[&reference] { reference = new Form; },
        [&reference] {
            delete reference;
            reference = nullptr;
        }};
}

// The same for a screen made with more than its parent, by `make`.
template <typename Form> ScreenEntry ScreenOf(Form*& reference, std::function<Form*()> make)
{
    return {[&reference, make = std::move(make)] { reference = make(); },
        [&reference] {
            delete reference;
            reference = nullptr;
        }};
}

// Creates the screens in list order.
inline void CreateScreens(const ScreenList& screens)
{
    for (const ScreenEntry& screen : screens)
        screen.create();
}

// Destroys them in the reverse order, so the first created goes last.
inline void DestroyScreens(const ScreenList& screens)
{
    for (auto screen = screens.rbegin(); screen != screens.rend(); ++screen)
        screen->destroy();
}

inline ScreenList Concatenated(std::initializer_list<ScreenList> lists)
{
    ScreenList all;
    for (const ScreenList& list : lists)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

} // namespace Platform
