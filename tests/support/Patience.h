#pragma once

namespace TestSupport {

// How long a test waits for what it expects before it gives up: generous,
// since a busy machine may be slow by seconds, and no cost to a test that
// passes, because every wait ends as soon as its condition holds.
inline constexpr int kPatienceMs = 30000;

} // namespace TestSupport
