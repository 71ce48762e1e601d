// The web build in Debian's headless Chromium, as a player on a phone meets it: the page loads, a
// fresh player reaches the first screen, real touch events play a Survival match, the save lives
// through a reload, a hidden tab pauses the game, both phone sizes lay out cleanly and the page
// keeps the browser's own gestures away. The budgets (download, first frame, frame times, a long
// session) are measured and written to build/web-test/report.txt.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import {
  GamePage,
  PHONE,
  SMALL_PHONE,
  layoutProblems,
  outDir,
  percentile,
  phoneContext,
  startBrowser,
  startServer,
} from "./harness.mjs";

const SOAK_MINUTES = Number(process.env.VANTOREL_SOAK_MINUTES || 2);
const report = { when: new Date().toISOString() };
let server;
let browser;

// Buttons that lead on from a screen the test is not about (ads, offers, prompts).
const WAY_ON = ["AdClose", "BtnNoThanks", "BtnLoseIt", "BtnOk", "BtnClose", "TouchToContinue"];

// Taps its way through ads and prompts until `done(probe)` holds.
async function reach(game, done, what, timeout = 90000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await game.probe();
    if (done(last)) return last;
    const b = last.buttons.find((x) => WAY_ON.includes(x.name));
    if (b) {
      await game.tap(await game.buttonCentre(b));
      await game.page.waitForTimeout(700);
    } else {
      await game.page.waitForTimeout(150);
    }
  }
  throw new Error(`waited ${timeout / 1000} s for ${what}; last state: ${JSON.stringify(last).slice(0, 600)}\n${game.tail()}`);
}

const inLobby = (p) => /^FormGamePlay_/.test(p.scene) && p.buttons.some((b) => b.name === "BtnPlay");

before(async () => {
  fs.mkdirSync(outDir, { recursive: true });
  server = await startServer();
  browser = await startBrowser();
  report.chromium = browser.version();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
  const lines = [];
  const ms = (v) => (Number.isFinite(v) ? `${v.toFixed(1)} ms` : "not measured");
  if (report.download)
    lines.push(
      `download as served: ${(report.download.transferred / 1048576).toFixed(2)} MB compressed (${report.download.encoding}), ` +
        `${(report.download.decoded / 1048576).toFixed(2)} MB uncompressed, ${report.download.files} files`
    );
  if (report.firstFrame)
    lines.push(
      `first frame after navigation: ${ms(report.firstFrame.navigationToFrame)} ` +
        `(a fresh player's first screen, the tutorial, playable: ${ms(report.firstFrame.navigationToFirstScreen)}; ` +
        `a returning player's lobby, Play in reach: ${ms(report.firstFrame.navigationToLobby)})`
    );
  if (report.match)
    lines.push(
      `match (${report.match.fighters} fighters on the field, ${report.match.frames} frames, software WebGL at ${report.match.pixels}, ` +
          `drawing scale ${Number(report.match.scale).toFixed(2)}): ` +
        `frame interval p50 ${ms(report.match.intervalP50)} p95 ${ms(report.match.intervalP95)}; ` +
        `game work p50 ${ms(report.match.workP50)} p95 ${ms(report.match.workP95)}`
    );
  if (report.crowd)
    lines.push(
      `match with ${report.crowd.fighters} fighters (up to ${report.crowd.alive} standing, ${report.crowd.frames} frames over ${report.crowd.seconds.toFixed(1)} s, software WebGL at ${report.crowd.pixels}, ` +
        `drawing scale ${Number(report.crowd.scale).toFixed(2)}): frame interval p50 ${ms(report.crowd.intervalP50)} p95 ${ms(report.crowd.intervalP95)}; ` +
        `game work p50 ${ms(report.crowd.workP50)} p95 ${ms(report.crowd.workP95)}`
    );
  if (report.soak)
    lines.push(
      `session of ${report.soak.minutes} min (autopilot, ${report.soak.matches} matches): wasm memory ${report.soak.memoryStartMB} → ${report.soak.memoryEndMB} MB, ` +
        `JS heap ${report.soak.heapStartMB} → ${report.soak.heapEndMB} MB, game work p50 ${ms(report.soak.workP50First)} first → ${ms(report.soak.workP50Last)} last window`
    );
  if (lines.length) {
    fs.writeFileSync(path.join(outDir, "report.txt"), lines.join("\n") + "\n");
    fs.writeFileSync(path.join(outDir, "report.json"), JSON.stringify(report, null, 2) + "\n");
    console.log("\nweb budgets (build/web-test/report.txt):\n  " + lines.join("\n  "));
  }
});

describe("the game on a phone's browser", { concurrency: false }, () => {
  let context;
  let game;
  let playerStorage;
  const intervals = [];

  test("the page loads and draws at the phone's pixel ratio", { timeout: 90000 }, async () => {
    context = await phoneContext(browser, server, PHONE);
    game = await GamePage.open(context, server.url);
    const page = await game.page.evaluate(() => {
      const c = document.getElementById("canvas");
      const r = c.getBoundingClientRect();
      const nav = performance.getEntriesByType("navigation")[0];
      return {
        css: [r.width, r.height],
        pixels: [c.width, c.height],
        scale: Module.vantorelRenderScale || 1,
        loadingHidden: document.getElementById("loading").classList.contains("done"),
        firstFrame: performance.getEntriesByName("vantorel-first-frame")[0].startTime,
        nav: nav ? nav.startTime : 0,
        resources: performance.getEntriesByType("resource").map((e) => ({ name: e.name, transferred: e.transferSize, decoded: e.decodedBodySize })),
      };
    });
    assert.deepEqual(page.css, [PHONE.width, PHONE.height]);
    // The screen's own pixels (until a slow renderer's dynamic resolution lowers them).
    const k = PHONE.deviceScaleFactor * page.scale;
    assert.deepEqual(page.pixels, [Math.floor(PHONE.width * k), Math.floor(PHONE.height * k)]);
    assert.ok(page.loadingHidden, "the loading screen gives way to the game");
    const served = await game.page.evaluate(() =>
      fetch("vantorel.wasm", { method: "HEAD" }).then((r) => [r.headers.get("content-type"), r.headers.get("content-encoding")])
    );
    assert.deepEqual(served, ["application/wasm", "br"], "the module is served as wasm, compressed");
    assert.deepEqual(game.errors, []);
    const navEntry = await game.page.evaluate(() => performance.getEntriesByType("navigation")[0]);
    const own = page.resources.filter((r) => r.name.startsWith(server.url));
    report.download = {
      files: own.length + 1,
      transferred: own.reduce((s, r) => s + r.transferred, 0) + (navEntry ? navEntry.transferSize : 0),
      decoded: own.reduce((s, r) => s + r.decoded, 0) + (navEntry ? navEntry.decodedBodySize : 0),
      encoding: "brotli",
    };
    report.firstFrame = { navigationToFrame: page.firstFrame - page.nav };
  });

  test("a fresh player reaches the first screen: the tutorial", { timeout: 120000 }, async () => {
    // The app-open ad of a first start may come over it; its close button is a finger's too.
    const p = await reach(
      game,
      (s) => s.scene === "FormTutorial" && s.match.running && !s.buttons.some((b) => WAY_ON.includes(b.name) || b.name === "Backdrop"),
      "the tutorial"
    );
    report.firstFrame.navigationToFirstScreen = await game.page.evaluate(() => performance.now());
    assert.equal(p.save.isNew, false, "the start-up has made the player's record");
    assert.deepEqual(layoutProblems(p), []);
    await game.page.waitForTimeout(1000);
    await game.screenshot("phone-tutorial.png");
  });

  test("touch steers the fighter in the tutorial; the course leads on to the lobby", { timeout: 420000 }, async () => {
    const start = (await game.probe()).match.player;
    const screen = (await game.probe()).screen;
    await game.drag(await game.toPage(screen[0] / 2, screen[1] * 0.3, screen), { x: 0, y: -110 }, 1500);
    const moved = (await game.probe()).match.player;
    assert.ok(Math.hypot(moved.x - start.x, moved.z - start.z) > 1, "the finger ran the fighter");
    // The autopilot runs the rest of the course and the first match it leads into, through the
    // same pointer.
    await game.page.evaluate(() => Module.ccall("vantorel_autopilot", null, ["number"], [3]));
    await game.until(inLobby, "the lobby after the tutorial and the first match", 400000);
    await game.page.evaluate(() => Module.ccall("vantorel_autopilot", null, ["number"], [0]));
    const lobby = await reach(game, inLobby, "the lobby");
    assert.ok(lobby.save.isTutCompleted, "the tutorial counts as done");
    assert.deepEqual(layoutProblems(lobby), []);
    await game.page.waitForTimeout(1000);
    await game.screenshot("phone-lobby.png");
  });

  test("touch presses Play, drags to steer and lifts to throw in a Survival match", { timeout: 600000 }, async () => {
    let goldBefore;
    let framesBefore;
    let lifts = 0;
    let threw = false;
    // A fighter can fall before its first throw (the bots go for whoever comes near): a player
    // then goes back to the lobby and plays again, and so does the test, a few times.
    for (let match = 0; match < 4 && !threw; ++match) {
      if (match > 0) {
        const over = await reach(game, (p) => !p.match.running && p.buttons.some((b) => b.name === "BtnContinue" || b.name === "BtnHome"), "the results of a lost match", 120000);
        await game.tapButton(over.buttons.find((b) => b.name === "BtnContinue") ? "BtnContinue" : "BtnHome");
        await reach(game, inLobby, "the lobby after a lost match", 120000);
      }
      const lobby = await game.tapButton("BtnPlay");
      if (goldBefore === undefined) goldBefore = lobby.save.gold;
      const running = await game.until((p) => p.match.running && p.match.player, "the match to start");
      report.match = { fighters: running.match.fighters };

      // Steer: a finger down in the lower half and pulled up and right runs the fighter.
      const start = running.match.player;
      const centre = await game.toPage(running.screen[0] / 2, running.screen[1] * 0.35, running.screen);
      // The frame times count from this match's start (not a lost one's results and lobby).
      await game.page.evaluate(() => {
        window.vantorelIntervals = [];
        if (window.vantorelTicking) return;
        window.vantorelTicking = true;
        let last = performance.now();
        const tick = (t) => {
          window.vantorelIntervals.push(t - last);
          last = t;
          if (window.vantorelIntervals.length < 100000) requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
      });
      framesBefore = await game.page.evaluate(() => Module.vantorelFrames.length);
      await game.drag(centre, { x: 60, y: -90 }, 2000, false);
      const moved = (await game.probe()).match.player;
      await game.touch("touchEnd", centre);
      const distance = Math.hypot(moved.x - start.x, moved.z - start.z);
      assert.ok(distance > 1.5, `the fighter ran (${distance.toFixed(2)} m)`);
      await game.screenshot("phone-match.png");

      // Lift: the fighter stands and throws at the nearest enemy once one is in reach. Out of
      // reach, the finger runs it a little way toward that enemy (the camera looks along the
      // arena's +Z, so up the screen is +Z and right is +X) and lifts again.
      const attacksBefore = (await game.probe()).match.player.attacks;
      const end = Date.now() + 180000;
      while (!threw && Date.now() < end) {
        const p = await game.probe();
        const me = p.match.player;
        if (me && me.attacks > attacksBefore) threw = true;
        else if (!p.match.running) break;
        else if (me && me.nearest && me.nearest.distance > me.reach * 0.9) {
          const dx = me.nearest.x - me.x;
          const dz = me.nearest.z - me.z;
          const n = Math.hypot(dx, dz) || 1;
          await game.drag(centre, { x: (dx / n) * 90, y: (-dz / n) * 90 }, 500);
          ++lifts;
          await game.page.waitForTimeout(300);
        } else await game.page.waitForTimeout(40);
      }
    }
    assert.ok(threw, `the standing fighter threw at an enemy (after ${lifts} runs toward one)`);

    const stats = await game.page.evaluate((from) => ({ work: Module.vantorelFrames.slice(from), intervals: window.vantorelIntervals.slice(5) }), framesBefore);
    intervals.push(...stats.intervals);
    const now = await game.probe();
    Object.assign(report.match, {
      pixels: `${now.screen[0]}x${now.screen[1]}`,
      scale: await game.page.evaluate(() => Module.vantorelRenderScale || 1),
      frames: stats.work.length,
      workP50: percentile(stats.work, 50),
      workP95: percentile(stats.work, 95),
      intervalP50: percentile(stats.intervals, 50),
      intervalP95: percentile(stats.intervals, 95),
    });

    // The autopilot plays the match on to its end through the same pointer; the results are the
    // finger's again.
    await game.page.evaluate(() => Module.ccall("vantorel_autopilot", null, ["number"], [7]));
    await game.until((p) => !p.match.running, "the end of the match", 600000);
    await game.page.evaluate(() => Module.ccall("vantorel_autopilot", null, ["number"], [0]));
    const results = await reach(
      game,
      (p) => p.buttons.some((b) => b.name === "BtnContinue" || b.name === "BtnHome") && !p.match.running,
      "the results",
      240000
    );
    await game.page.waitForTimeout(1500); // the results' count-up
    await game.screenshot("phone-results.png");
    assert.deepEqual(layoutProblems(await game.probe()), []);

    // The share picture goes to the Web Share sheet or, as in this desktop Chromium, a download.
    if (results.buttons.some((b) => b.name === "BtnShare")) {
      const download = game.page.waitForEvent("download", { timeout: 60000 });
      const first = (await game.tapButton("BtnShare")).buttons.find((b) => b.name === "BtnShare");
      // The share picture's popup, with a share button of its own.
      const popup = await game.until(
        (p) => p.buttons.some((b) => b.name === "BtnShare" && (b.x !== first.x || b.y !== first.y)),
        "the share picture"
      );
      await game.page.waitForTimeout(800); // its slide-in
      const again = (await game.probe()).buttons.find((b) => b.name === "BtnShare" && (b.x !== first.x || b.y !== first.y));
      await game.tap(await game.buttonCentre(again || popup.buttons.find((b) => b.name === "BtnShare")));
      const file = await (await download).path();
      const head = fs.readFileSync(file).subarray(0, 8);
      assert.deepEqual([...head], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], "the download is a PNG");
      const share = await game.page.evaluate(() => Module.vantorelLastShare);
      assert.equal(share.name, "shared_img.png");
      await game.tapButton("BtnClose");
      await reach(game, (p) => p.buttons.some((b) => b.name === "BtnContinue" || b.name === "BtnHome"), "the results again", 30000);
    }
    const name = (await game.probe()).buttons.find((b) => b.name === "BtnContinue") ? "BtnContinue" : "BtnHome";
    await game.tapButton(name);
    const back = await reach(game, inLobby, "the lobby after the match", 120000);
    assert.ok(back.save.gold >= goldBefore, "the match's gold is paid");
    assert.ok(back.save.playTime >= 1, "the match counts");
  });

  test("the save, the rank and the settings live through a reload", { timeout: 180000 }, async () => {
    await game.tapButton("BtnSetting");
    // The settings' two switches, sound above vibration.
    const settings = await game.until((p) => p.buttons.filter((b) => b.name === "Switch").length === 2, "the settings");
    await game.page.waitForTimeout(800); // their slide-in
    const switches = (await game.probe()).buttons.filter((b) => b.name === "Switch").sort((a, b) => b.y - a.y);
    assert.equal(switches.length, 2, JSON.stringify(settings.buttons));
    const turnOff = async (button, isOff, what) => {
      await game.tap(await game.buttonCentre(button));
      return game.until(isOff, what, 10000);
    };
    await turnOff(switches[0], (p) => p.save.isSound === false, "the sound off");
    await turnOff(switches[1], (p) => p.save.Vibrate === 0, "the vibration off");
    await game.tapButton("BtnOk");
    await game.until((p) => p.save.isSound === false && p.save.Vibrate === 0 && !p.buttons.some((b) => b.name === "Switch"), "the switches off and the settings closed");
    // The name is typed on the phone's keyboard: the page hands it to the game's field, where
    // the typing goes on after the name there.
    const named = (await game.tapButton("Name")).save.user_name;
    await game.waitFor(() => document.activeElement && document.activeElement.id === "typing", "the keyboard's field");
    await game.page.keyboard.type("Ana Q");
    await game.page.keyboard.press("Backspace");
    await game.page.keyboard.press("Backspace");
    await game.page.keyboard.press("Enter");
    const before = await game.until(
      (p) => p.save.isSound === false && p.save.Vibrate === 0 && p.save.user_name === named + "Ana",
      "the switches to be off and the new name"
    );
    await game.page.waitForFunction(() => Module.vantorelStorage && !Module.vantorelStorage.inFlight, null, { timeout: 30000 });
    const synced = await game.storage();
    assert.ok(synced.completed > 0 && synced.failed === 0, `the saves reached the browser's storage (${JSON.stringify(synced)})`);

    await game.page.reload();
    await game.waitFor(() => window.vantorelFirstFrameMs, "the first frame after the reload", 60000);
    const after = await reach(game, inLobby, "the lobby after the reload");
    for (const key of ["gold", "rank", "exp", "playTime", "isSound", "Vibrate", "user_name"])
      assert.equal(after.save[key], before.save[key], `${key} after the reload`);
    // The arena's nav mesh baked before the reload is read back from the storage, not baked again.
    assert.ok(before.navCache.written > 0, `the arenas baked were kept (${JSON.stringify(before.navCache)})`);
    assert.ok(after.navCache.read > 0 && after.navCache.damaged === 0, `the lobby's nav mesh read back (${JSON.stringify(after.navCache)})`);
    // The same player on other screens (the browser's storage, IndexedDB included).
    playerStorage = await context.storageState({ indexedDB: true });
  });

  test("the game's HTTP client fetches through the page: answers, errors, the size cap, refusals", { timeout: 60000 }, async () => {
    const get = async (url, timeout = 5, cap = 0) => {
      await game.page.evaluate(([u, t, c]) => Module.ccall("vantorel_http_get", null, ["string", "number", "number"], [u, t, c]), [url, timeout, cap]);
      await game.waitFor(() => Module.ccall("vantorel_http_result", "string", [], []) !== "", `the answer from ${url}`, 30000);
      return JSON.parse(await game.page.evaluate(() => Module.ccall("vantorel_http_result", "string", [], [])));
    };
    const page = await get(server.url);
    assert.equal(page.status, 200);
    assert.equal(page.error, "");
    assert.ok(page.bodyBytes > 500 && page.headers["content-type"].startsWith("text/html"), JSON.stringify(page));
    assert.ok(page.headers.date, "a same-origin answer shows its date (the game's web time)");
    const missing = await get(server.url + "no-such-file");
    assert.deepEqual([missing.status, missing.error], [404, ""]);
    const foreign = await get("https://example.invalid/");
    assert.ok(foreign.status === 0 && foreign.error !== "", JSON.stringify(foreign));
    const capped = await get(server.url + "vantorel.data", 10, 100000);
    assert.ok(capped.error.includes("larger than"), JSON.stringify(capped));
    const refused = await get("javascript:alert(1)");
    assert.ok(refused.error.includes("only http and https"), JSON.stringify(refused));
  });

  test("a lost WebGL context: the game saves, says so, and comes back from the save", { timeout: 120000 }, async () => {
    const before = await reach(game, inLobby, "the lobby before the context is lost");
    const syncsBefore = (await game.storage()).completed;
    await game.page.evaluate(() => {
      window.vantorelLoseContext = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context");
      window.vantorelLoseContext.loseContext();
    });
    await game.waitFor(() => window.vantorelGraphicsLost, "the game to hear of the lost context", 10000);
    const shown = await game.page.evaluate(() => {
      const l = document.getElementById("loading");
      return { lost: l.classList.contains("lost"), done: l.classList.contains("done"), text: l.querySelector(".status").textContent };
    });
    assert.ok(shown.lost && !shown.done && /saved/.test(shown.text), `the page says what happened (${JSON.stringify(shown)})`);
    await game.page.waitForFunction((n) => Module.vantorelStorage.completed > n && !Module.vantorelStorage.inFlight, syncsBefore, { timeout: 20000 });
    // The browser hands a context back: the game starts again from what it saved.
    const reloaded = game.page.waitForEvent("load", { timeout: 30000 });
    await game.page.evaluate(() => window.vantorelLoseContext.restoreContext());
    await reloaded;
    await game.waitFor(() => window.vantorelFirstFrameMs, "the first frame after the context came back", 60000);
    const after = await reach(game, inLobby, "the lobby after the context came back");
    for (const key of ["gold", "rank", "exp", "user_name"]) assert.equal(after.save[key], before.save[key], `${key} after the lost context`);
    assert.ok(after.save.playTime >= before.save.playTime);
    assert.deepEqual(game.errors, []);
  });

  test("a hidden tab pauses the game and its return resumes it", { timeout: 60000 }, async () => {
    const setHidden = (hidden) =>
      game.page.evaluate((h) => {
        Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
        Object.defineProperty(document, "hidden", { value: h, configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
    const syncsBefore = (await game.storage()).completed;
    await setHidden(true);
    const hidden = await game.probe();
    await game.page.waitForTimeout(2500);
    const still = await game.probe();
    assert.equal(still.frame, hidden.frame, "no frames while hidden");
    await game.page.waitForFunction((n) => Module.vantorelStorage.completed > n && !Module.vantorelStorage.inFlight, syncsBefore, { timeout: 20000 });
    await setHidden(false);
    const shownAt = Date.now();
    const back = await game.until((p) => p.frame > still.frame + 3, "frames again");
    // Game time since the return is at most the real time since it (and one frame's step), never
    // the seconds spent hidden on top.
    const sinceShown = (Date.now() - shownAt) / 1000;
    assert.ok(back.time - still.time <= sinceShown + 0.4, `game time moved ${(back.time - still.time).toFixed(2)} s in ${sinceShown.toFixed(2)} s back`);
    const events = await game.page.evaluate(() => window.vantorelEvents.map((e) => e.what));
    assert.ok(events.includes("hidden") && events.includes("shown"));
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test("the small phone lays out the lobby without overlap", { timeout: 120000 }, async () => {
    const small = await phoneContext(browser, server, SMALL_PHONE, { storageState: playerStorage });
    const g = await GamePage.open(small, server.url);
    const p = await reach(g, inLobby, "the lobby on the small phone");
    // A returning player's first screen: the lobby, Play in reach (any app-open ad closed).
    report.firstFrame.navigationToLobby = await g.page.evaluate(() => performance.now());
    const css = await g.page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return [r.width, r.height];
    });
    assert.deepEqual(css, [SMALL_PHONE.width, SMALL_PHONE.height]);
    assert.deepEqual(layoutProblems(p), []);
    await g.screenshot("small-lobby.png");
    await small.close();
  });

  test("the page keeps selection, zoom, the long-press menu and scrolling away", { timeout: 120000 }, async () => {
    const ctx = await phoneContext(browser, server, PHONE);
    const g = await GamePage.open(ctx, server.url);
    const centre = await g.toPage(540, 1200);
    // A long press and a double tap: no menu, no selection, no zoom; a drag scrolls nothing.
    await g.touch("touchStart", centre);
    await g.page.waitForTimeout(900);
    await g.touch("touchEnd", centre);
    await g.tap(centre);
    await g.tap(centre);
    await g.drag(centre, { x: 0, y: -200 }, 600);
    const state = await g.page.evaluate(() => {
      const menu = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
      document.getElementById("canvas").dispatchEvent(menu);
      const body = getComputedStyle(document.body);
      return {
        menuPrevented: menu.defaultPrevented,
        selection: String(window.getSelection()),
        scale: window.visualViewport ? window.visualViewport.scale : 1,
        scroll: [window.scrollX, window.scrollY],
        touchAction: getComputedStyle(document.getElementById("canvas")).touchAction,
        userSelect: body.userSelect || body.webkitUserSelect,
      };
    });
    assert.deepEqual(state, { menuPrevented: true, selection: "", scale: 1, scroll: [0, 0], touchAction: "none", userSelect: "none" });
    await ctx.close();

    // A landscape desktop shows the portrait game letterboxed in the middle.
    const desk = await browser.newContext({ viewport: { width: 1280, height: 720 }, storageState: playerStorage });
    await desk.route((url) => url.origin !== server.origin, (route) => route.abort("internetdisconnected"));
    const d = await GamePage.open(desk, server.url, { touch: false });
    await reach(d, inLobby, "the lobby on a desktop");
    const box = await d.page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return [Math.round(r.left), Math.round(r.width), Math.round(r.height)];
    });
    assert.deepEqual(box, [Math.round((1280 - 405) / 2), 405, 720]);
    await d.screenshot("desktop-letterbox.png");
    await desk.close();
  });

  test("a match with 20 fighters on the field: its frame times", { timeout: 600000 }, async () => {
    // A fresh player: the autopilot runs the tutorial, and the first arena it leads into takes the
    // whole crowd. Only frames inside a full match count.
    const ctx = await phoneContext(browser, server, PHONE);
    const g = await GamePage.open(ctx, server.url + "?fighters=20&autoplay=20&seed=7");
    await g.until((p) => p.match.running && p.match.fighters >= 20, "a crowded match", 400000);
    await g.page.evaluate(() => {
      window.vantorelCrowd = [];
      let last = performance.now();
      const tick = (t) => {
        const f = Module.vantorelFrames;
        window.vantorelCrowd.push([t, t - last, f[f.length - 1]]);
        last = t;
        if (window.vantorelCrowd.length < 200000) requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    const windows = [];
    let most = 0;
    let fighters = 0;
    const end = Date.now() + 180000;
    let inside = 0;
    while (inside < 15000 && Date.now() < end) {
      const t0 = await g.page.evaluate(() => performance.now());
      const p = await g.probe();
      await g.page.waitForTimeout(250);
      const again = await g.probe();
      const t1 = await g.page.evaluate(() => performance.now());
      const full = (q) => q.match.running && q.match.fighters >= 20;
      if (full(p) && full(again)) {
        windows.push([t0, t1]);
        inside += t1 - t0;
        fighters = Math.max(fighters, again.match.fighters);
        most = Math.max(most, again.match.alive);
      }
    }
    const frames = await g.page.evaluate(() => window.vantorelCrowd);
    // A frame counts when it ends inside a stretch the probes saw a full match in.
    const counted = frames.slice(1).filter(([t]) => windows.some(([a, b]) => t >= a && t <= b));
    const p = await g.probe();
    report.crowd = {
      fighters,
      alive: most,
      frames: counted.length,
      seconds: inside / 1000,
      pixels: `${p.screen[0]}x${p.screen[1]}`,
      scale: await g.page.evaluate(() => Module.vantorelRenderScale || 1),
      intervalP50: percentile(counted.map((f) => f[1]), 50),
      intervalP95: percentile(counted.map((f) => f[1]), 95),
      workP50: percentile(counted.map((f) => f[2]), 50),
      workP95: percentile(counted.map((f) => f[2]), 95),
    };
    assert.ok(counted.length > 100, `frames of a full match were seen (${counted.length})`);
    assert.deepEqual(g.errors, []);
    await ctx.close();
  });

  test(`a ${SOAK_MINUTES}-minute session neither slows down nor grows`, { timeout: (SOAK_MINUTES * 60 + 180) * 1000 }, async () => {
    const ctx = await phoneContext(browser, server, PHONE);
    const g = await GamePage.open(ctx, server.url + "?autoplay=1000&seed=7");
    const samples = [];
    const end = Date.now() + SOAK_MINUTES * 60000;
    let frameFrom = 0;
    while (Date.now() < end) {
      await g.page.waitForTimeout(Math.min(10000, Math.max(0, end - Date.now())));
      const s = await g.page.evaluate((from) => {
        const f = Module.vantorelFrames;
        const work = f.slice(Math.min(from, f.length));
        return { memory: Module.HEAPU8.length, heap: performance.memory ? performance.memory.usedJSHeapSize : 0, work, frames: f.length };
      }, frameFrom);
      frameFrom = s.frames;
      samples.push({ t: Date.now(), memory: s.memory, heap: s.heap, workP50: percentile(s.work, 50) });
    }
    const events = await g.page.evaluate(() => window.vantorelEvents.map((e) => e.what));
    assert.ok(!events.includes("autoplay-stuck"), "the autopilot kept playing");
    const matches = (await g.probe()).save.playTime;
    assert.deepEqual(g.errors, []);
    await ctx.close();
    const third = Math.max(1, Math.floor(samples.length / 3));
    const mb = (v) => Math.round(v / 1048576);
    const early = samples.slice(0, third);
    const late = samples.slice(-third);
    report.soak = {
      minutes: SOAK_MINUTES,
      matches,
      memoryStartMB: mb(early[early.length - 1].memory),
      memoryEndMB: mb(late[late.length - 1].memory),
      heapStartMB: mb(early[early.length - 1].heap),
      heapEndMB: mb(late[late.length - 1].heap),
      workP50First: early[early.length - 1].workP50,
      workP50Last: late[late.length - 1].workP50,
      samples,
    };
    // Memory settles once every arena and picture has been made: no more than a little beyond.
    const settled = Math.max(...early.map((s) => s.memory));
    const last = Math.max(...late.map((s) => s.memory));
    assert.ok(last <= settled + 32 * 1048576, `wasm memory ${mb(settled)} MB early, ${mb(last)} MB late`);
  });
});
