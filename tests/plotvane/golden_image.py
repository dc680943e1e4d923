"""The reviewed-image check the rendering library's golden tests share: a rendered PNG against
the reviewed one (ImageMagick compare, normalised RMSE within a tolerance). With PYR_WRITE_GOLDEN
set the rendered PNG replaces the reviewed one first."""

import os
import re
import shutil
import subprocess

TOLERANCE = 0.01


def check_against_reviewed(compare, png, reviewed, diff, label):
    """A list of failures (empty when the images match)."""
    if os.environ.get("PYR_WRITE_GOLDEN"):
        shutil.copyfile(png, reviewed)
    if not os.path.exists(reviewed):
        return [f"{label}: no reviewed image {reviewed} (PYR_WRITE_GOLDEN=1 writes it)"]
    run = subprocess.run([compare, "-metric", "RMSE", png, reviewed, diff],
                         capture_output=True, text=True)
    # "<absolute> (<normalised>)" on standard error; status 2 is an error (sizes differ, ...).
    match = re.search(r"\(([0-9.eE+-]+)\)", run.stderr)
    if run.returncode == 2 or not match:
        return [f"{label}: compare failed: {run.stderr.strip()}"]
    difference = float(match.group(1))
    if difference > TOLERANCE:
        return [f"{label}: rendering differs from the reviewed image by {difference:.4f} "
                f"(tolerance {TOLERANCE}); difference image {diff}"]
    return []
