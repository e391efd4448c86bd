// The game's page in headless Chromium: it loads, a finger (touch events dispatched to the canvas
// by a script in the page) presses Play on the main menu and the mode screen comes up, both
// screens are drawn, the page's log shows the scene changes, a reload keeps the progress the first
// visit saved, and a save that cannot be read is set aside. Then the bot plays a level (?bot=1)
// and the frame-time readout is read.
// Prints the page's load time and the level's frame rate on lines that start "figure: ", which
// `make test` shows under its summary.
//
// Usage: node page_test.mjs BUILD_WEB_DIR SCENES_DIR [CHROMIUM]

import { spawn } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { join } from "node:path";

import { Browser } from "./Browser.mjs";

const [webDir, scenesDir, chromium = "/usr/bin/chromium"] = process.argv.slice(2);
const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
  return ok;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function freePort() {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.on("error", reject);
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

async function serve(dir) {
  const port = await freePort();
  const server = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1", "--directory", dir],
                       { stdio: "ignore" });
  const base = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try {
      if ((await fetch(base + "index.html")).ok) return { server, base };
    } catch {
      // not up yet
    }
    await sleep(100);
  }
  server.kill();
  throw new Error("the web server did not come up on " + base);
}

// The centre of a retained-UI element of a scene file, in screen pixels (origin bottom-left).
function elementCentre(sceneFile, path, screen) {
  const scene = JSON.parse(readFileSync(join(scenesDir, sceneFile), "utf8"));
  let list = scene.objects, object = null;
  for (const name of path.split("/")) {
    object = list.find((o) => o.name === name);
    if (!object) throw new Error(`${sceneFile} has no ${path}`);
    list = object.children ?? [];
  }
  const rect = object.components.find((c) => c.type === "UIRect")?.fields ?? {};
  const anchor = rect.anchor ?? [0.5, 0.5], position = rect.position ?? [0, 0];
  return [anchor[0] * screen.width + position[0], anchor[1] * screen.height + position[1]];
}

// A finger's tap on the canvas at a screen point: touchstart, then touchend two frames later.
async function tap(browser, [x, y]) {
  return browser.evaluate(`(async () => {
    const fit = Module.screenFit, canvas = Module.canvas, r = canvas.getBoundingClientRect();
    const at = { clientX: r.left + ${x} * fit.scale, clientY: r.top + (fit.height - ${y}) * fit.scale };
    const finger = new Touch({ identifier: 3, target: canvas, ...at, radiusX: 4, radiusY: 4, force: 1 });
    const send = (type, list) => canvas.dispatchEvent(new TouchEvent(type, { bubbles: true, cancelable: true,
      touches: list, targetTouches: list, changedTouches: [finger] }));
    const frame = () => new Promise((r) => requestAnimationFrame(r));
    send("touchstart", [finger]);
    await frame(); await frame();
    send("touchend", []);
    await frame(); await frame();
    return at;
  })()`);
}

// Whether a PNG shows something: the colours of the game's part of it (the page's readout and
// log button, at the top corners, left out), counted in the page. A blank canvas has one.
async function colours(browser, png) {
  return browser.evaluate(`(async () => {
    const img = new Image();
    img.src = "data:image/png;base64,${png.toString("base64")}";
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width; c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const top = Math.round(c.height * 0.12);
    const d = g.getImageData(0, top, c.width, c.height - top).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4 * 7) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return seen.size;
  })()`);
}

async function shot(browser, name) {
  const png = await browser.screenshot();
  writeFileSync(join(webDir, name), png);
  return { png, colours: await colours(browser, png) };
}

const { server, base } = await serve(webDir);
let browser;
try {
  browser = await Browser.launch(chromium);
  const begun = Date.now();
  await browser.goto(base + "index.html");
  const menu = await browser.waitForLine(/^scene: Mainmenu$/, 30);
  check(menu !== null, "the page starts the game on the main menu");
  const loadMs = await browser.evaluate("Module.loadMs");
  console.log(`figure: web page load: ${Math.round(loadMs)} ms from asking for the page to its first scene ` +
              `(${Date.now() - begun} ms as the test saw it; headless Chromium, software WebGL)`);
  await sleep(500);
  const menuShot = await shot(browser, "test-mainmenu.png");
  check(menuShot.colours > 8, `the main menu is drawn (${menuShot.colours} colours in test-mainmenu.png)`);

  const screen = await browser.evaluate("Module.screenFit");
  await tap(browser, elementCentre("mainmenu.json", "Canvas/Play", screen));
  const mode = await browser.waitForLine(/^scene: ModeSelection$/, 10);
  check(mode !== null, "a finger on Play brings up the mode screen");
  const sound = await browser.waitForLine(/^sound on$|^no sound: /, 5);
  check(sound !== null, "the first touch starts the page's sound");
  if (sound) console.log(`sound: ${sound}`);
  await sleep(500);
  const modeShot = await shot(browser, "test-modeselection.png");
  check(modeShot.colours > 8 && !modeShot.png.equals(menuShot.png),
        `the mode screen is drawn, unlike the menu (${modeShot.colours} colours in test-modeselection.png)`);

  const kept = await browser.waitForLine(/^save: kept in this browser$/, 10);
  check(kept !== null, "the save is written back to the browser's storage");
  const saved = await browser.evaluate(`FS.readFile("/saves/settings.json", { encoding: "utf8" })`);
  const values = Object.keys({ ...JSON.parse(saved).ints, ...JSON.parse(saved).floats }).length;
  check(values > 0, `the first visit saved ${values} values`);

  await browser.reload();
  const readBack = await browser.waitForLine(/^save: \d+ values read from/, 30);
  check(readBack === `save: ${values} values read from /saves/settings.json`,
        `after a reload the game reads them back (${readBack})`);
  const again = await browser.evaluate(`FS.readFile("/saves/settings.json", { encoding: "utf8" })`);
  check(again === saved, "the save after the reload is the one the first visit wrote");
  check(await browser.waitForLine(/^scene: Mainmenu$/, 30) !== null, "after the reload the main menu comes up");

  // A save the browser kept but that cannot be read: reported and set aside, play starts afresh.
  await browser.evaluate(`new Promise((done) => {
    FS.writeFile("/saves/settings.json", "{ not json");
    FS.syncfs(false, done);
  })`);
  await browser.reload();
  const corrupt = await browser.waitForLine(/^save: .*settings\.json\.corrupt-/, 30);
  check(corrupt !== null, `a save that cannot be read is reported (${corrupt})`);
  const aside = await browser.evaluate(`FS.readdir("/saves").filter((f) => f.includes(".corrupt-"))
                                          .map((f) => FS.readFile("/saves/" + f, { encoding: "utf8" }))`);
  check(aside.length === 1 && aside[0] === "{ not json", "and kept aside as it was");

  // A level with its enemies, played by the bot; the readout's figure once it has settled.
  await browser.goto(base + "index.html?bot=1");
  const level = await browser.waitForLine(/GamePlay: level/, 60);
  check(level !== null, "with ?bot=1 the bot reaches a level");
  await sleep(6000);
  const stats = await browser.evaluate("Module.frameStats");
  console.log(`figure: web level frame rate: ${stats ? stats.fps.toFixed(1) : "?"} fps, mean ${stats?.meanMs.toFixed(1)} ms, ` +
              `worst ${stats?.worstMs.toFixed(1)} ms; the engine's step ${stats?.stepMs.toFixed(2)} ms and the ` +
              `drawing ${stats?.drawMs.toFixed(2)} ms a frame ` +
              `(headless Chromium, software WebGL)`);
  await shot(browser, "test-level.png");
} catch (e) {
  check(false, "the test ran to its end: " + e.message);
} finally {
  if (browser && failures.length) console.log("page log:\n  " + browser.console.join("\n  "));
  if (browser) await browser.close();
  server.kill();
}
console.log(`${failures.length ? "web page test FAILED" : "web page test passed"}`);
process.exit(failures.length ? 1 : 0);
