"""Sends SIGINT, SIGTERM and SIGHUP to zorb while it writes its output and
prints what is left: the exit status, the earlier output, temporary files
in TMPDIR and beside the output."""
import os
import signal
import subprocess
import sys
import time

with open("big.c", "w") as f:
    for k in range(3000):
        f.write("int f%d(int x) { return x * %d + %d; }\n" % (k, k, k % 7))
tmpdir = os.environ["TMPDIR"]


def leftovers():
    beside = [n for n in os.listdir(".") if n.startswith("out.x.")]
    return sorted(os.listdir(tmpdir)) + beside


for name in ("SIGINT", "SIGTERM", "SIGHUP"):
    number = getattr(signal, name)
    for words in (["-S", "big.c", "-o", "out.x"], ["-c", "big.c"]):
        with open("out.x", "w") as f:
            f.write("earlier\n")
        p = subprocess.Popen(["zorb"] + words, stderr=subprocess.DEVNULL)
        # Wait until the output (or the driver's temporary file) is being written.
        deadline = time.time() + 60
        while time.time() < deadline and not leftovers() and p.poll() is None:
            time.sleep(0.005)
        time.sleep(0.05)
        p.send_signal(number)
        status = p.wait()
        with open("out.x") as f:
            earlier = f.read() == "earlier\n"
        print(name, " ".join(words[:1]), "killed" if status == -number else "status %d" % status,
              "earlier-kept" if earlier else "earlier-replaced", leftovers() or "nothing-left")
sys.exit(0)
