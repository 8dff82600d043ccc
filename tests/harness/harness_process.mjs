// Starts vantoro-harness on a temporary data folder for the harness tests and stops it again.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

export const READY_LINE = /^vantoro-harness ready (http:\/\/127\.0\.0\.1:(\d+)\/) key=(\S+)$/;

export function harnessPath() {
  const p = process.env.VANTORO_HARNESS;
  if (!p) throw new Error("set VANTORO_HARNESS to the vantoro-harness executable");
  return p;
}

export function tempDir(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// Runs the harness with `args` and resolves { url, port, key, child, exited } once it printed its
// ready line; rejects with its stderr if it ends first or stays silent for 15 s.
export function startHarness(args) {
  return new Promise((resolve, reject) => {
    const child = spawn(harnessPath(), args, { stdio: ["ignore", "pipe", "pipe"] });
    let out = "";
    let err = "";
    let settled = false;
    const exited = new Promise((res) => child.on("exit", (code, signal) => res({ code, signal })));
    const timer = setTimeout(() => finish(new Error("no ready line within 15 s; stderr: " + err)), 15000);
    function finish(error, value) {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      if (error) {
        child.kill("SIGKILL");
        reject(error);
      } else resolve(value);
    }
    child.stdout.on("data", (d) => {
      out += d;
      const nl = out.indexOf("\n");
      if (nl < 0) return;
      const line = out.slice(0, nl);
      const m = READY_LINE.exec(line);
      if (!m) return finish(new Error("unexpected first line: " + JSON.stringify(line)));
      finish(null, { url: m[1], port: Number(m[2]), key: m[3], child, exited, line, stderr: () => err });
    });
    child.stderr.on("data", (d) => (err += d));
    child.on("exit", (code) => finish(new Error(`harness ended (${code}) before ready; stderr: ${err}`)));
  });
}

// Runs the harness to its end; resolves { code, stdout, stderr }.
export function runHarness(args) {
  return new Promise((resolve) => {
    const child = spawn(harnessPath(), args, { stdio: ["ignore", "pipe", "pipe"] });
    let stdout = "";
    let stderr = "";
    const timer = setTimeout(() => child.kill("SIGKILL"), 15000);
    child.stdout.on("data", (d) => (stdout += d));
    child.stderr.on("data", (d) => (stderr += d));
    child.on("exit", (code) => {
      clearTimeout(timer);
      resolve({ code, stdout, stderr });
    });
  });
}

export async function stopHarness(h) {
  h.child.kill("SIGTERM");
  const t = setTimeout(() => h.child.kill("SIGKILL"), 5000);
  const end = await h.exited;
  clearTimeout(t);
  return end;
}
