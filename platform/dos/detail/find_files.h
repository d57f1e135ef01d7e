#pragma once
// Find first/next keeps each search's matches in one of a few slots, which the reserved bytes of
// the find-data area point to, so a search can be continued from its find-data area alone.
namespace dos {

void ResetSearches();

}  // namespace dos
