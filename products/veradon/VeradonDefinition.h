#pragma once
#include "ProductDefinition.h"

extern const ProductDefinition kVeradon;
