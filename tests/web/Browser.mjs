// A headless Chromium driven over the DevTools protocol through a pipe (--remote-debugging-pipe):
// no WebSocket and no npm package needed. One page, its console lines, screenshots, scripts.

import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export class Browser {
  static async launch(chromium, { width = 1280, height = 720 } = {}) {
    const profile = mkdtempSync(join(tmpdir(), "fieldstrike-chromium-"));
    const args = [
      "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
      "--remote-debugging-pipe", `--user-data-dir=${profile}`, "--no-first-run", "--no-default-browser-check",
      "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
      "--disable-backgrounding-occluded-windows", `--window-size=${width},${height}`, "about:blank",
    ];
    const child = spawn(chromium, args, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    const browser = new Browser(child, profile);
    child.stderr.on("data", (d) => { browser.stderr += d.toString(); });
    await browser.#open(width, height);
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.stderr = "";
    this.console = [];
    this.nextId = 1;
    this.pending = new Map();
    this.waiters = [];
    let buffer = "";
    child.stdio[4].on("data", (chunk) => {
      buffer += chunk.toString();
      let end;
      while ((end = buffer.indexOf("\0")) >= 0) {
        this.#received(JSON.parse(buffer.slice(0, end)));
        buffer = buffer.slice(end + 1);
      }
    });
    this.exited = new Promise((resolve) => child.on("exit", resolve));
  }

  #received(message) {
    if (message.id && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    if (message.method === "Runtime.consoleAPICalled") {
      const text = message.params.args.map((a) => a.value ?? a.description ?? "").join(" ");
      this.console.push(text);
    } else if (message.method === "Runtime.exceptionThrown") {
      this.console.push("page exception: " + message.params.exceptionDetails.text + " " +
                        (message.params.exceptionDetails.exception?.description ?? ""));
    }
    for (const w of this.waiters.slice()) w(message);
  }

  send(method, params = {}, sessionId = this.session) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + "\0");
    });
  }

  async #open(width, height) {
    const { targetInfos } = await this.send("Target.getTargets", {}, null);
    let page = targetInfos.find((t) => t.type === "page");
    if (!page) page = { targetId: (await this.send("Target.createTarget", { url: "about:blank" }, null)).targetId };
    const { sessionId } = await this.send("Target.attachToTarget", { targetId: page.targetId, flatten: true }, null);
    this.session = sessionId;
    await this.send("Runtime.enable");
    await this.send("Page.enable");
    // A phone held sideways: a landscape screen that takes touches.
    await this.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: 1, mobile: true,
                                                            screenOrientation: { type: "landscapePrimary", angle: 90 } });
    await this.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  }

  async goto(url) {
    this.console.length = 0;
    const loaded = this.#event("Page.loadEventFired");
    await this.send("Page.navigate", { url });
    await loaded;
  }

  async reload() {
    this.console.length = 0;
    const loaded = this.#event("Page.loadEventFired");
    await this.send("Page.reload", { ignoreCache: false });
    await loaded;
  }

  #event(method) {
    return new Promise((resolve) => {
      const w = (m) => {
        if (m.method !== method) return;
        this.waiters.splice(this.waiters.indexOf(w), 1);
        resolve(m.params);
      };
      this.waiters.push(w);
    });
  }

  // Runs `expression` in the page (awaiting a promise it gives) and returns its value.
  async evaluate(expression) {
    const r = await this.send("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error("in the page: " + (r.exceptionDetails.exception?.description ??
                                                                   r.exceptionDetails.text));
    return r.result.value;
  }

  // Waits until a console line matches `pattern`; the line, or null after `seconds`.
  async waitForLine(pattern, seconds) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      const line = this.console.find((l) => pattern.test(l));
      if (line) return line;
      if (Date.now() > deadline) return null;
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  async screenshot() {
    const { data } = await this.send("Page.captureScreenshot", { format: "png" });
    return Buffer.from(data, "base64");
  }

  async close() {
    try {
      await Promise.race([this.send("Browser.close", {}, null), new Promise((r) => setTimeout(r, 3000))]);
    } catch {
      // already gone
    }
    const gone = await Promise.race([this.exited.then(() => true), new Promise((r) => setTimeout(() => r(false), 5000))]);
    if (!gone) this.child.kill("SIGKILL");
    rmSync(this.profile, { recursive: true, force: true });
  }
}
