#pragma once
// The embedded bitmaps and fonts of each product, looked up by file name.
// Each function lives in its product's resource library (veradon_resources,
// quobric_resources, halvorn_resources), generated at build time.

namespace fwk {
struct ResourceTable;
}

const fwk::ResourceTable& VeradonResources();
const fwk::ResourceTable& QuobricResources();
const fwk::ResourceTable& HalvornResources();
