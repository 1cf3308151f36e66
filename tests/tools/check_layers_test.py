#!/usr/bin/env python3
"""Tries tools/check_layers.py on tiny generated trees: a clean one must pass, an upward
include and circles between sub-folders (of two and of three) must fail, each naming the
file that breaks the rule."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_layers.py")


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECK, "--root", root, "--graph"],
                              capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


CLEAN = {
    "platform/sys/A.h": "#pragma once\n",
    "foundation/strings/S.h": '#include "platform/sys/A.h"\n#include <vector>\n',
    "foundation/time/T.cpp": '#include "foundation/strings/S.h"\n',
    "model/file/F.cpp": '#include "foundation/time/T.h"\n#include "model/file/G.h"\n',
}

CASES = [
    # (intent, extra files, expected status, text the report must hold)
    ("a clean tree passes", {}, 0, "no circle"),
    ("the foundation including the model is refused",
     {"foundation/strings/Up.cpp": '#include "model/file/F.h"\n'}, 1,
     "upward include: foundation/strings/Up.cpp"),
    ("the platform including the dictionary is refused",
     {"platform/sys/B.cpp": '#include "dico/DDico.h"\n'}, 1, "platform/sys/B.cpp"),
    ("two sub-folders including each other are refused",
     {"foundation/time/Back.h": '#include "foundation/strings/S.h"\n',
      "foundation/strings/Fwd.cpp": '#include "foundation/time/Back.h"\n'}, 1,
     "circle between sub-folders: foundation/strings, foundation/time"),
    ("a circle of three is refused",
     {"model/a/A.h": '#include "model/b/B.h"\n', "model/b/B.h": '#include "model/c/C.h"\n',
      "model/c/C.cpp": '#include "model/a/A.h"\n'}, 1,
     "circle between sub-folders: model/a, model/b, model/c"),
    ("files outside the layers are not checked",
     {"tests/model/X.cpp": '#include "host/H.h"\n'}, 0, "no circle"),
]


def main():
    failures = 0
    for intent, extra, expected, text in CASES:
        status, output = run({**CLEAN, **extra})
        if status != expected or text not in output:
            failures += 1
            print(f"FAIL: {intent}: status {status}, expected {expected}\n{output}")
        else:
            print(f"ok: {intent}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
