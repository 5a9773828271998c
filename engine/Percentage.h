#pragma once

#include "Extended.h"
#include "Real48.h"

namespace tarvel {

// rate % of base, as every charge of the scales and the VAT is computed:
// (rate x 0.01) x base, the two products rounded to extended in this order,
// 0.01 being the extended value nearest to it. Not stored: the caller
// narrows the result where it is held. The order shows in the last bits,
// and at times in the stored value:
//   percentageOf(3.6, 7000)  -> 4006:FBFFFFFFFF8FFFFF, 252 once stored
//                               (rate x (0.01 x base): 4006:FBFFFFFFFF900000)
//   percentageOf(0.19, 85)   -> 0.1614999999999326... once stored
//                               (rate x (0.01 x base): 0.1615000000001600...)
//   percentageOf(-1, 10000)  -> -100
Extended percentageOf(Real48 rate, Real48 base);

} // namespace tarvel
