// Visits and recency in one number that never has to be computed again: each
// visit at time t adds e^(t/tau) to a page's sum, and its score is the logarithm
// of that sum. Every page's sum fades at the same rate as time passes, so the
// order between pages stays right without touching them, and it can be kept in
// an index.
#pragma once

#include <QtGlobal>

namespace history::frecency {

// A visit this long ago counts half as much as one now.
constexpr double kHalfLifeDays = 14;

// The score of a page never visited before.
double none();

double afterVisit(double score, qint64 msecsSinceEpoch);

// A key that sorts pages by score, best last, with the page's id in its low
// bits (the mask below): the word index keeps its entries under it, so it can
// answer best first without looking at every match, and names the page too.
qint64 rankKey(double score, qint64 id);
constexpr qint64 kIdMask = 0xffffffff;

} // namespace history::frecency
