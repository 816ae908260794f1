#!/usr/bin/env python3
"""Refuses #include lines that go up or sideways against the layer order.

Modules (top-level folders), lowest first; each may include itself and the ones before it:
    platform < framework < definitions < config < logic < online < ui < debug < startup < app, tools
(app and tools share the top: neither includes the other). Inside platform/, the folders
follow the floors listed in platform/FLOORS, lowest first.

Rules, by the kind of file that includes:
  library code  (everything that ships)   its own folder and lower floors (lower modules);
                                           never a folder of its own floor, never a testing/ header.
  test support  (files under a testing/)  the same, plus the testing/ headers of its own
                                           folder and of lower floors and modules.
  tests         (_test.cpp, _bench.cpp)   anything of their own module and of lower modules,
                                           testing/ headers included. Nothing includes a test, so
                                           a test cannot close a loop; a scene test needs the
                                           running application, which sits above the scene.
Project headers are included by their path from the repository root ("platform/core/Ref.h");
a quoted include that names no module is refused too, so that no path slips past the check.

Inside logic/, folders have no floors, but no two of them may include each other (shipping
code and test support, counted by folder): the pairs that do today are listed once, in
LOGIC_TWO_WAY_PAIRS below, and that list only shrinks. A new pair is refused, and so is a
listed pair that no longer includes both ways (take it off the list).

Usage: check_includes.py [repository-root]   Prints file:line and the rule broken; exit 1 on any.
"""

import re
import sys
from pathlib import Path

MODULE_FLOORS = [
    ["platform"], ["framework"], ["definitions"], ["config"], ["logic"],
    ["online"], ["ui"], ["debug"], ["startup"], ["app", "tools"],
]
# Folders of logic/ that include each other both ways today. Only ever take a pair off.
LOGIC_TWO_WAY_PAIRS = {
    ("chat", "contact"),
    ("chat", "schedule"),
    ("commandpack", "commodity"),
    ("env", "schedule"),
}
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".inl"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def read_floors(path):
    """platform/FLOORS: one floor a line, "a, b: what they hold"; # starts a comment."""
    floors = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        names, colon, _ = line.partition(":")
        folders = [n.strip() for n in names.split(",") if n.strip()]
        if not colon or not folders:
            sys.exit(f"{path}:{number}: a floor is 'folder[, folder]: what it holds'")
        floors.append(folders)
    return floors


def rank_of(floors):
    return {name: i for i, group in enumerate(floors) for name in group}


def kind_of(parts):
    name = parts[-1]
    if name.endswith("_test.cpp") or name.endswith("_bench.cpp"):
        return "test"
    if "testing" in parts[:-1]:
        return "testing"
    return "library"


def check_step(who, whom, rank, what):
    """None when `who` may include `whom` (both named on the floors in `rank`), else the rule."""
    for name in (who, whom):
        if name not in rank:
            return f"{name} is on no {what}"
    if who == whom:
        return None
    if rank[whom] > rank[who]:
        return f"{who} may not include {whom}: {whom} is on a higher {what}"
    if rank[whom] == rank[who]:
        return f"{who} may not include {whom}: they share a {what} and stay apart"
    return None


def check_logic_pairs(edges, listed):
    """`edges`: (from folder, to folder) -> the first "file:line" of such an include in logic/.
    A list of problems: two-way pairs not `listed`, and listed pairs gone."""
    problems = []
    pairs = {tuple(sorted((a, b))) for (a, b) in edges if (b, a) in edges}
    for a, b in sorted(pairs - listed):
        problems.append(f"logic/{a} and logic/{b} include each other ({edges[(a, b)]} and {edges[(b, a)]}): "
                        "a new two-way pair of folders; take one direction away (an interface, a seam)")
    for a, b in sorted(listed - pairs):
        problems.append(f"logic/{a} and logic/{b} no longer include each other both ways: "
                        "take the pair off LOGIC_TWO_WAY_PAIRS in scripts/check_includes.py")
    return problems


def check(root, logic_pairs=None):
    """Every include under `root` against the floors and, inside logic/, against the two-way pairs
    (`logic_pairs`, LOGIC_TWO_WAY_PAIRS unless given): a list of "file:line: ... rule" lines."""
    floor_rank = rank_of(read_floors(root / "platform" / "FLOORS"))
    module_rank = rank_of(MODULE_FLOORS)
    problems = []
    logic_edges = {}

    for folder in sorted(p.name for p in (root / "platform").iterdir() if p.is_dir()):
        if folder not in floor_rank:
            problems.append(f"platform/{folder}: a folder on no floor (add it to platform/FLOORS)")

    for module in sorted(module_rank):
        base = root / module
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            parts = path.relative_to(root).parts
            kind = kind_of(parts)
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                bracket, target = match.groups()
                target_parts = target.split("/")
                where = f"{'/'.join(parts)}:{number}: includes {target}: "
                if target_parts[0] not in module_rank:
                    if bracket == '"':
                        problems.append(where + "name project headers by their path from the root")
                    continue
                problem = check_step(parts[0], target_parts[0], module_rank, "module floor")
                if problem is None and "testing" in target_parts[:-1] and kind == "library":
                    problem = "shipping code may not include test support (testing/)"
                if problem is None and kind != "test" and parts[0] == "platform" == target_parts[0]:
                    if len(parts) < 3 or len(target_parts) < 3:
                        problem = "platform code lives in a floor's folder"
                    else:
                        problem = check_step(parts[1], target_parts[1], floor_rank, "floor")
                if problem:
                    problems.append(where + problem)
                # Folder to folder inside logic/ (a test includes but is never included).
                if (kind != "test" and parts[0] == "logic" == target_parts[0] and len(parts) > 2
                        and len(target_parts) > 2 and "testing" not in (parts[1], target_parts[1])
                        and parts[1] != target_parts[1]):
                    logic_edges.setdefault((parts[1], target_parts[1]), f"{'/'.join(parts)}:{number}")
    listed = LOGIC_TWO_WAY_PAIRS if logic_pairs is None else {tuple(sorted(p)) for p in logic_pairs}
    return problems + check_logic_pairs(logic_edges, listed)


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_includes: {len(problems)} include(s) against the floors (platform/FLOORS) "
              "or the two-way pairs of logic/")
        return 1
    print("check_includes: every include follows the floors")
    return 0


if __name__ == "__main__":
    sys.exit(main())
