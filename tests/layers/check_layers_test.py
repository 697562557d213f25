#!/usr/bin/env python3
"""The layer check refuses a crossing, direct or through a header, and
accepts includes that go down."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers.py")


def run(tree):
    with tempfile.TemporaryDirectory() as root:
        for path, includes in tree.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write("".join('#include "%s"\n' % i for i in includes))
        p = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return p.returncode, p.stdout


BASE = {
    "framework/plugin/IParam.h": [],
    "framework/platform/PluginTimer.h": [],
    "framework/plugin/IPlugAPIBase.h": ["framework/plugin/IParam.h", "framework/platform/PluginTimer.h"],
    "framework/graphics/IGraphics.h": ["framework/plugin/IParam.h"],
    "core/ProductCore.h": ["framework/plugin/IPlugAPIBase.h"],
    "panel/PresetList.h": ["framework/graphics/IGraphics.h", "core/ProductCore.h"],
    "products/veradon/VeradonLayout.cpp": ["panel/PresetList.h"],
    "products/quobric/QuobricDefinition.cpp": ["core/ProductCore.h"],
}


class CheckLayers(unittest.TestCase):
    def test_includes_that_go_down_pass(self):
        self.assertEqual(run(BASE), (0, ""))

    def test_crossings_are_refused(self):
        cases = [
            ("core includes panel", "core/State.cpp", ["panel/PresetList.h"]),
            ("core includes graphics", "core/State.cpp", ["framework/graphics/IGraphics.h"]),
            ("plug-in layer includes graphics", "framework/vst2/IPlugVST2.cpp", ["framework/graphics/IGraphics.h"]),
            ("framework includes core", "framework/graphics/IControl.cpp", ["core/ProductCore.h"]),
            ("panel includes a product", "panel/PanelLayout.cpp", ["products/veradon/VeradonLayout.cpp"]),
            ("one product includes another", "products/quobric/QuobricLayout.cpp", ["products/veradon/VeradonLayout.cpp"]),
        ]
        for name, path, includes in cases:
            with self.subTest(name):
                tree = dict(BASE)
                tree[path] = includes
                code, out = run(tree)
                self.assertEqual(code, 1)
                self.assertIn(path, out)

    def test_a_crossing_through_a_header_is_refused_where_it_starts(self):
        tree = dict(BASE)
        tree["core/Helper.h"] = ["framework/graphics/IGraphics.h"]
        tree["core/State.cpp"] = ["core/Helper.h"]
        code, out = run(tree)
        self.assertEqual(code, 1)
        self.assertIn("core/State.cpp -> core/Helper.h -> framework/graphics/IGraphics.h", out)


if __name__ == "__main__":
    unittest.main()
