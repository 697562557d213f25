/*
 * Declares Veradon's constant product definition, defined in VeradonDefinition.cpp.
 */
#pragma once
#include "core/ProductDefinition.h"

extern const ProductDefinition kVeradon;
