#!/usr/bin/env python3
"""Refuses an include that crosses the layers the wrong way.

Layers, lowest first: framework/plugin and framework/vst2 (the plug-in
layer), the rest of framework/ (graphics, platform, headless), core/,
panel/, products/<name>/. A file may include its own layer and the layers
beneath it; core/ sees only the plug-in layer; one product never includes
another. The check follows includes transitively, so a header that drags a
higher layer in is caught at the file that includes it.

Usage: check-layers.py [root]   (exit status 1 and one line per crossing)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# The plug-in layer's one platform piece: the plug-in's own timer.
PLUGIN_PLATFORM = {"framework/platform/PluginTimer.h"}


def layer_of(path):
    if path.startswith(("framework/plugin/", "framework/vst2/")) or path in PLUGIN_PLATFORM:
        return ("plugin", None)
    if path.startswith("framework/"):
        return ("graphics", None)
    if path.startswith("core/"):
        return ("core", None)
    if path.startswith("panel/"):
        return ("panel", None)
    if path.startswith("products/"):
        return ("product", path.split("/")[1])
    return (None, None)


# What each layer may reach, transitively.
ALLOWED = {
    "plugin": {"plugin"},
    "graphics": {"plugin", "graphics"},
    "core": {"plugin", "core"},
    "panel": {"plugin", "graphics", "core", "panel"},
    "product": {"plugin", "graphics", "core", "panel", "product"},
}


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    sources = {}
    for top in ("framework", "core", "panel", "products"):
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for f in files:
                if f.endswith((".h", ".cpp")):
                    rel = os.path.relpath(os.path.join(dirpath, f), root).replace(os.sep, "/")
                    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as fh:
                        sources[rel] = INCLUDE.findall(fh.read())

    # Only includes of the project's own files count (third-party ones have no folder of ours).
    for rel in sources:
        sources[rel] = [i for i in sources[rel] if i in sources]

    crossings = []
    for rel in sorted(sources):
        layer, product = layer_of(rel)
        if layer is None:
            continue
        seen, stack, parent = {rel}, [rel], {}
        while stack:
            cur = stack.pop()
            for inc in sources.get(cur, []):
                if inc in seen:
                    continue
                seen.add(inc)
                parent[inc] = cur
                to, to_product = layer_of(inc)
                bad = to not in ALLOWED[layer] or (to == "product" and to_product != product)
                if bad:
                    chain, c = [inc], cur
                    while c != rel:
                        chain.append(c)
                        c = parent[c]
                    chain.append(rel)
                    crossings.append(" -> ".join(reversed(chain)))
                    continue
                stack.append(inc)
    for c in crossings:
        print("layer crossing: " + c)
    return 1 if crossings else 0


if __name__ == "__main__":
    sys.exit(main())
