#pragma once

#include <array>
#include <cstdint>

// The nine components of the mock virus and their sizes in bytes. The sizes
// are made up from the free space of the target drive so that the nine add up
// to exactly one byte more than is free: the installation never fits until
// the documentation, component 9, is left out. Sizes may be negative on a
// nearly full drive. Index 0 holds component 1.
inline constexpr int kComponentCount = 9;
using ComponentSizes = std::array<int64_t, kComponentCount>;
using ComponentChoice = std::array<bool, kComponentCount>;

inline constexpr int64_t kArchiveSize = 10;                // component 4
inline constexpr int64_t kStealthModuleSize = 1;           // component 8
inline constexpr int64_t kDocumentationSize = 314159;      // component 9
inline constexpr int kDocumentation = kComponentCount - 1; // its index

// The sizes for a drive with this much free space (0 or more; the byte counts
// of real drives stay far below the range where the arithmetic would overflow).
ComponentSizes ComponentSizesFor(int64_t freeSpace);

// The sum of the sizes of the checked components.
int64_t SizeOfChecked(const ComponentSizes& sizes, const ComponentChoice& checked);

// Whether the checked components fit into the free space.
inline bool InstallationFits(int64_t requiredSpace, int64_t freeSpace) { return requiredSpace <= freeSpace; }
