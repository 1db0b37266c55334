# SPDX-License-Identifier: MIT
"""What the side-by-side measurements share: the Debian packages they run beside, and the
program, built when it is not built yet."""

import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def install_missing(packages):
    """Installs those of the Debian packages, each named as its program, that are missing."""
    missing = [p for p in packages if shutil.which(p) is None]
    if not missing:
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    print("Installing: " + " ".join(missing), file=sys.stderr)
    subprocess.run(sudo + ["apt-get", "update", "-qq"], check=True, env=env)
    subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "--no-install-recommends"] + missing,
                   check=True, env=env, stdout=subprocess.DEVNULL)


def built_program(builds):
    """The program of the first of the build folders that has it, brought up to date with the
    tree first (a stale build measures older code), else a new release build."""
    for build in builds:
        folder = os.path.join(ROOT, build)
        path = os.path.join(folder, "src/app/glyphboardwright")
        if os.access(path, os.X_OK) and os.path.exists(os.path.join(folder, "build.ninja")):
            subprocess.run(["cmake", "--build", folder, "--target", "glyphboardwright",
                            "glyphboardwright-png"], check=True, stdout=subprocess.DEVNULL)
            return path
    build = os.path.join(ROOT, "build/release")
    subprocess.run([os.path.join(ROOT, "scripts/deps")], check=True)
    subprocess.run(["cmake", "-S", ROOT, "-B", build, "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=OFF"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build], check=True, stdout=subprocess.DEVNULL)
    return os.path.join(build, "src/app/glyphboardwright")
