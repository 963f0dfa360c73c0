#include "base/common/version.h"
