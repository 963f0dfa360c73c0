/*
 * Instantiates TKKMOperator's member table once, for the header's extern declaration.
 */
#include "base/model/kkmoperator.h"

VANTORIX_WIRE_TYPE_INSTANTIATE(TKKMOperator)
