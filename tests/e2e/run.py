#!/usr/bin/env python3
"""Runs one end-to-end case: run.py --dist DIST --artifacts DIR cases/FILE.py::test_name

Exit status 0 when it passes, 1 when it fails, 77 when it cannot run here (ctest shows it as skipped).
"""
import argparse
import importlib.util
import sys
import traceback
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import vmdesk  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dist", required=True)
    ap.add_argument("--artifacts", required=True)
    ap.add_argument("case")
    a = ap.parse_args()
    file, _, name = a.case.partition("::")
    path = (HERE / file).resolve()
    found = importlib.util.spec_from_file_location(path.stem, path)
    mod = importlib.util.module_from_spec(found)
    try:
        found.loader.exec_module(mod)
    except vmdesk.Skip as e:
        print(f"SKIP: {e}")
        return vmdesk.SKIP
    fn = getattr(mod, name, None)
    if fn is None:
        print(f"no case {name} in {file}")
        return 1
    art = Path(a.artifacts) / path.stem / name
    desk = None
    try:
        desk = vmdesk.Desktop(a.dist, art)
        fn(desk)
        print(f"PASS: {file}::{name}")
        return 0
    except vmdesk.Skip as e:
        print(f"SKIP: {e}")
        return vmdesk.SKIP
    except Exception:
        traceback.print_exc()
        if desk is not None:
            try:
                import subprocess
                subprocess.run(["import", "-window", "root", str(art / "failure.png")], env=desk.env,
                               capture_output=True, timeout=20)
                print(f"screenshot: {art / 'failure.png'}")
            except Exception:
                pass
            log = art / "velmarine.log"
            if log.exists():
                print("--- the program's output (last lines) ---")
                print("\n".join(log.read_text(errors="replace").splitlines()[-30:]))
        print(f"FAIL: {file}::{name}")
        return 1
    finally:
        if desk is not None:
            desk.close()


if __name__ == "__main__":
    sys.exit(main())
