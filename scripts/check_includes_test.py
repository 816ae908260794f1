#!/usr/bin/env python3
"""The include check on a small tree: what it lets through and what it refuses."""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_includes  # noqa: E402

FLOORS = """# lowest first
core: values
scene, tween: objects; tweens
ui: widgets
"""


class CheckIncludesTest(unittest.TestCase):
    def check(self, files, floors=FLOORS, logic_pairs=()):
        with tempfile.TemporaryDirectory() as tmp:
            root = Path(tmp)
            (root / "platform").mkdir()
            (root / "platform" / "FLOORS").write_text(floors)
            for folder in ("core", "scene", "tween", "ui"):
                (root / "platform" / folder).mkdir(exist_ok=True)
            for path, include in files.items():
                (root / path).parent.mkdir(parents=True, exist_ok=True)
                includes = include if isinstance(include, list) else [include]
                (root / path).write_text("#pragma once\n\n" + "".join(f"#include {i}\n" for i in includes))
            return check_includes.check(root, logic_pairs)

    def test_each_kind_of_include(self):
        cases = [
            # (file, include, the rule it breaks, or None)
            ("platform/ui/A.h", '"platform/core/B.h"', None),
            ("platform/ui/A.h", '"platform/ui/events/B.h"', None),
            ("platform/ui/A.h", "<vector>", None),
            ("platform/core/A.h", '"platform/ui/B.h"', "ui is on a higher floor"),
            ("platform/scene/A.cpp", '"platform/tween/B.h"', "they share a floor"),
            ("platform/scene/testing/A.h", '"platform/ui/testing/B.h"', "ui is on a higher floor"),
            ("platform/ui/A.h", '"platform/core/testing/B.h"', "test support"),
            ("platform/ui/testing/A.h", '"platform/core/testing/B.h"', None),
            ("platform/core/testing/A.h", '"platform/ui/B.h"', "ui is on a higher floor"),
            ("platform/core/A_test.cpp", '"platform/ui/testing/B.h"', None),
            ("platform/core/A_bench.cpp", '"framework/B.h"', "framework is on a higher module floor"),
            ("framework/x/A.h", '"platform/ui/B.h"', None),
            ("framework/x/A_test.cpp", '"platform/ui/testing/B.h"', None),
            ("framework/x/A.h", '"config/B.h"', "config is on a higher module floor"),
            ("tools/x/A.cpp", '"app/B.h"', "they share a module floor"),
            ("app/A.cpp", '"B.h"', "by their path from the root"),
            ("platform/A.h", '"platform/core/B.h"', "lives in a floor's folder"),
        ]
        for path, include, rule in cases:
            with self.subTest(path=path, include=include):
                problems = self.check({path: include})
                if rule is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertIn(f"{path}:3: includes", problems[0])
                    self.assertIn(rule, problems[0])

    def test_folders_of_logic_include_each_other_only_as_listed(self):
        one_way = {"logic/a/A.h": '"logic/b/B.h"', "logic/b/B.h": '"logic/c/C.h"'}
        both = {"logic/a/A.h": '"logic/b/B.h"', "logic/b/B.cpp": '"logic/a/A.h"'}
        cases = [
            # (files, listed pairs, the problem, or None)
            (one_way, (), None),
            (both, (), "logic/a and logic/b include each other (logic/a/A.h:3 and logic/b/B.cpp:3)"),
            (both, [("b", "a")], None),
            (one_way, [("a", "b")], "logic/a and logic/b no longer include each other both ways"),
            # A test includes but is never included; test support is nobody's folder.
            ({"logic/a/A.h": '"logic/b/B.h"', "logic/b/B_test.cpp": '"logic/a/A.h"'}, (), None),
            ({"logic/testing/T.h": '"logic/a/A.h"', "logic/a/A.h": '"logic/testing/T.h"'}, (),
             "test support"),
        ]
        for files, listed, problem in cases:
            with self.subTest(files=files, listed=listed):
                problems = self.check(files, logic_pairs=listed)
                if problem is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertIn(problem, problems[0])

    def test_a_folder_must_be_on_a_floor(self):
        problems = self.check({"platform/net/A.h": '"platform/core/B.h"'})
        self.assertTrue(any("platform/net: a folder on no floor" in p for p in problems), problems)
        self.assertTrue(any("net is on no floor" in p for p in problems), problems)

    def test_a_malformed_floor_line_stops_the_check(self):
        with self.assertRaises(SystemExit):
            self.check({}, floors="core values\n")


if __name__ == "__main__":
    unittest.main()
