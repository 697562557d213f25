#include "GraphicsTestSupport.h"
