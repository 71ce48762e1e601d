// What the browser tests share: the loopback server, Debian's Chromium driven by playwright-core,
// real touch events through the DevTools protocol, and a look at the game's state.
import { fork, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, "..", "..");
// Screenshots and the budgets report; VANTOREL_WEB_TEST_OUT sends a second run (a long session) elsewhere.
export const outDir = process.env.VANTOREL_WEB_TEST_OUT || path.join(repo, "build", "web-test");

export const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625 };
export const SMALL_PHONE = { width: 360, height: 640, deviceScaleFactor: 2 };

// The chromium on PATH, or the one a CHROMIUM setting names.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (scripts/setup-deps.sh --web-test installs Debian's)");
}

export async function startServer() {
  const child = fork(path.join(repo, "web", "serve.mjs"), ["--dir", path.join(repo, "build", "web"), "--port", "0", "--quiet"], {
    stdio: ["ignore", "ignore", "inherit", "ipc"],
  });
  const port = await new Promise((resolve, reject) => {
    child.once("message", (m) => resolve(m.port));
    child.once("exit", (code) => reject(new Error(`the server stopped (${code})`)));
  });
  return { url: `http://127.0.0.1:${port}/`, origin: `http://127.0.0.1:${port}`, stop: () => child.kill() };
}

export async function startBrowser() {
  const root = typeof process.getuid === "function" && process.getuid() === 0;
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // Chromium refuses to start its sandbox as root; everyone else keeps it.
    chromiumSandbox: !root,
    args: [
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      "--ignore-gpu-blocklist",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-quic",
      "--no-first-run",
      "--no-default-browser-check",
      // Frames keep coming in a page that is not in front (several pages run at once here).
      "--disable-background-timer-throttling",
      "--disable-renderer-backgrounding",
      "--disable-backgrounding-occluded-windows",
      // A loaded test machine can stall the software GPU long enough for the watchdog to reset it,
      // which takes every page's WebGL context away (and the game then starts again from its save).
      // The lost context has a test of its own.
      "--disable-gpu-watchdog",
    ],
  });
}

// A phone's page: touch, no mouse, the phone's pixel ratio. `storageState` carries a player's
// browser storage from one context to the next when wanted.
export async function phoneContext(browser, server, viewport = PHONE, extra = {}) {
  const context = await browser.newContext({
    viewport: { width: viewport.width, height: viewport.height },
    deviceScaleFactor: viewport.deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
    ...extra,
  });
  // The game's only server is the one serving it: anything else (web time, remote sites) fails
  // at once, as on a phone without a network, instead of waiting on this closed machine.
  await context.route(
    (url) => url.origin !== server.origin,
    (route) => route.abort("internetdisconnected")
  );
  return context;
}

export class GamePage {
  constructor(page) {
    this.page = page;
    this.errors = [];
    this.console = [];
    page.on("pageerror", (e) => this.errors.push(e.message));
    page.on("console", (m) => {
      if (this.console.length < 2000) this.console.push(`${m.type()}: ${m.text()}`);
    });
  }

  // `touch`: the page's taps are a finger's (a phone); otherwise the mouse's (a desktop).
  static async open(context, url, { touch = true } = {}) {
    const page = await context.newPage();
    const game = new GamePage(page);
    game.touchScreen = touch;
    await page.goto(url);
    await game.waitFor(() => window.vantorelFirstFrameMs || window.vantorelFailure, "the first frame", 60000);
    const failure = await page.evaluate(() => window.vantorelFailure);
    if (failure) throw new Error(`the page failed: ${failure}`);
    game.cdp = await context.newCDPSession(page);
    return game;
  }

  async waitFor(fn, what, timeout = 30000, arg) {
    try {
      await this.page.waitForFunction(fn, arg, { timeout, polling: 100 });
    } catch (e) {
      await this.screenshot(`failed-${what.replace(/[^a-z0-9]+/gi, "-")}.png`).catch(() => {});
      throw new Error(`waited ${timeout / 1000} s for ${what}: ${e.message.split("\n")[0]}\n${this.tail()}`);
    }
  }

  tail() {
    return this.console.slice(-15).join("\n");
  }

  // The game's state: scene, save, match, and every button a finger can reach.
  // Each button carries the screen size it was measured on: the drawing scale may change the
  // canvas's pixels before the tap (see toPage).
  async probe() {
    const p = JSON.parse(await this.page.evaluate(() => Module.ccall("vantorel_probe", "string", [], [])));
    for (const b of p.buttons || []) b.screen = p.screen;
    return p;
  }

  // Polls the game until `test(probe)` holds; returns that probe.
  async until(test, what, timeout = 60000) {
    const end = Date.now() + timeout;
    let last;
    while (Date.now() < end) {
      last = await this.probe();
      if (test(last)) return last;
      await this.page.waitForTimeout(100);
    }
    const { buttons, ...rest } = last || {};
    throw new Error(
      `waited ${timeout / 1000} s for ${what}; last state: ${JSON.stringify(rest)}; buttons: ` +
        `${(buttons || []).map((b) => b.name).join(", ")}\n${this.tail()}`
    );
  }

  // The page's CSS pixel for a point of the game's screen (pixels, origin bottom left), measured
  // on a screen of `screen` pixels (a probe's): where a slow renderer's dynamic resolution has
  // changed the canvas's pixels since, the point is still the same place on the page.
  async toPage(x, y, screen = null) {
    const c = await this.page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      const el = document.getElementById("canvas");
      return { left: r.left, top: r.top, w: r.width, h: r.height, pw: el.width, ph: el.height };
    });
    const [pw, ph] = screen || [c.pw, c.ph];
    return { x: c.left + (x * c.w) / pw, y: c.top + ((ph - y) * c.h) / ph };
  }

  async buttonCentre(button) {
    return this.toPage(button.x + button.w / 2, button.y + button.h / 2, button.screen);
  }

  // Real touch events, one finger, as a phone sends them.
  async touch(type, point) {
    await this.cdp.send("Input.dispatchTouchEvent", {
      type,
      touchPoints: type === "touchEnd" ? [] : [{ x: point.x, y: point.y, id: 1, radiusX: 6, radiusY: 6, force: 1 }],
    });
  }

  // A finger's tap: down for a tenth of a second or so, which is several frames on a phone; here,
  // where a software-drawn frame can take longer than that, down for at least two of the game's
  // frames as well.
  async tap(point) {
    if (!this.touchScreen) return this.page.mouse.click(point.x, point.y);
    const frames = await this.page.evaluate(() => (Module.vantorelFrames || []).length);
    await this.touch("touchStart", point);
    await this.page.waitForTimeout(80);
    await this.page
      .waitForFunction((n) => (Module.vantorelFrames || []).length >= n + 2, frames, { timeout: 2000, polling: 16 })
      .catch(() => {});
    await this.touch("touchEnd", point);
  }

  // Taps the button called `name` once it can be reached; returns the probe it was found in.
  async tapButton(name, timeout = 30000) {
    const p = await this.until((s) => s.buttons.some((b) => b.name === name), `the button ${name}`, timeout);
    await this.tap(await this.buttonCentre(p.buttons.find((b) => b.name === name)));
    return p;
  }

  // A finger put down at `from` and moved step by step along `offset` (CSS pixels) over `ms`.
  async drag(from, offset, ms, lift = true) {
    await this.touch("touchStart", from);
    const steps = Math.max(2, Math.round(ms / 33));
    for (let i = 1; i <= steps; ++i) {
      const k = Math.min(1, (i * 3) / steps); // out to the full offset in the first third, then held
      await this.touch("touchMove", { x: from.x + offset.x * k, y: from.y + offset.y * k });
      await this.page.waitForTimeout(ms / steps);
    }
    if (lift) await this.touch("touchEnd", from);
  }

  async screenshot(name) {
    fs.mkdirSync(outDir, { recursive: true });
    const file = path.join(outDir, name);
    await this.page.screenshot({ path: file });
    return file;
  }

  async storage() {
    return this.page.evaluate(() => {
      const s = Module.vantorelStorage;
      return s ? { completed: s.completed, failed: s.failed, inFlight: s.inFlight } : null;
    });
  }
}

// The buttons of one screen: all inside the screen and none over another (a button drawn inside
// another, like an icon on a card, is part of it and fine).
export function layoutProblems(probe) {
  const [w, h] = probe.screen;
  const problems = [];
  const bs = probe.buttons.filter((b) => b.name !== "Backdrop");
  const inside = (a, b) => a.x >= b.x - 1 && a.y >= b.y - 1 && a.x + a.w <= b.x + b.w + 1 && a.y + a.h <= b.y + b.h + 1;
  for (const b of bs) {
    if (b.x < -1 || b.y < -1 || b.x + b.w > w + 1 || b.y + b.h > h + 1) problems.push(`${b.name} leaves the screen`);
  }
  for (let i = 0; i < bs.length; ++i)
    for (let j = i + 1; j < bs.length; ++j) {
      const a = bs[i];
      const b = bs[j];
      const ox = Math.min(a.x + a.w, b.x + b.w) - Math.max(a.x, b.x);
      const oy = Math.min(a.y + a.h, b.y + b.h) - Math.max(a.y, b.y);
      if (ox > 2 && oy > 2 && !inside(a, b) && !inside(b, a)) problems.push(`${a.name} overlaps ${b.name}`);
    }
  return problems;
}

export function percentile(values, p) {
  if (!values.length) return NaN;
  const s = [...values].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor((p / 100) * s.length))];
}

export function tempProfileDir() {
  return fs.mkdtempSync(path.join(os.tmpdir(), "vantorel-web-"));
}
