/*
 * Maps each look to one fixed row of values for Apply_Look, listed in the field order of
 * Look_Values.
 */
#include "level/Weather_Looks.h"

namespace level::looks {

Look_Values Values_Of(Look look) {
  switch (look) {
    case Look::Opening_Sunny:  // brighter than the sunny look picked on the panel
      return {true, false, false, Sky::Sunny, false, 0.0f, 1.6f, false, true, false};
    case Look::Sunny:
      return {true, true, false, Sky::Sunny, false, 0.0f, 1.4f, false, true, false};
    case Look::Rain:
      return {true, true, false, Sky::Rain, false, 0.4f, 0.2f, true, false, true};
    case Look::Night:
      return {false, true, true, Sky::Night, true, 0.0f, 0.0f, false, true, false};
  }
  // Only a value outside the enum gets here; it takes the sunny row.
  return Values_Of(Look::Sunny);
}

}  // namespace level::looks
