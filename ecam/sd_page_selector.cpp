#include "ecam/sd_page_selector.h"

void SdPageSelector::update() {}
