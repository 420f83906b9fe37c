#include "regression/model_predictor.h"

#include "core/menu_handlers.h"

namespace vantor {

void model_predictor() { option_not_available(); }

}  // namespace vantor
