/*
 * Zeroes both DAC copies and replaces the text driver's whole state, which also marks it as not
 * started, so that the next InitTPALDriver saves afresh.
 */
#include "gifloader/start_values.h"

#include "gifloader/dac_fades.h"
#include "gifloader/tpal_driver.h"

void SetGifLoaderStartValues() {
  fadeTarget.fill(0);
  fadeWork.fill(0);
  tpal = TpalState{};
}
