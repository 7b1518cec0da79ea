// The three browser engines that the page's tests run in, each installed from Debian and
// driven through one small interface, so that every case reads the same in all three:
//
//   chromium  the system's chromium, headless, through playwright-core
//   firefox   firefox-esr, headless, through puppeteer-core over WebDriver BiDi
//   webkit    WebKitGTK's MiniBrowser through WebKitWebDriver, with selenium-webdriver; it
//             has no headless mode, so its tests run under xvfb-run
//
// SORVANE_ENGINE picks one; SORVANE_CHROMIUM, SORVANE_FIREFOX and SORVANE_MINIBROWSER name
// the browsers where they are not the first on PATH or in Debian's place. Run as a script,
// `node engines.mjs`, it prints the engines, one a line, each followed by "display" where
// its tests need a display of their own: the list that the build and the release run.

import { spawn } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import path from "node:path";
import { test } from "node:test";
import { pathToFileURL } from "node:url";

// The first of `names` found in a folder of PATH, or `fallback` where it exists.
function findProgram(names, fallback = null) {
  for (const folder of (process.env.PATH ?? "").split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(folder, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  if (fallback && fs.existsSync(fallback)) return fallback;
  throw new Error(`none of ${names.join(", ")} is on PATH`);
}

// What every page offers, whatever drives it. `driver` supplies the engine's own steps:
// goto, evaluate (a function and one argument), runScript (a script's text), click,
// clickAt (a point of the viewport), press (a key on the focused element), screenshot,
// close, and the problems that its events saw.
class Page {
  constructor(engine, driver) {
    this.engine = engine;
    this.driver = driver;
  }

  async goto(url) {
    await this.driver.goto(url);
    // Errors after the load are kept by the page itself, for the engines without events.
    await this.evaluate(() => {
      window.sorvaneTestErrors = [];
      window.addEventListener("error", (event) => window.sorvaneTestErrors.push(event.message));
      window.addEventListener("unhandledrejection",
                              (event) => window.sorvaneTestErrors.push(String(event.reason)));
    });
  }

  evaluate(fn, argument = null) { return this.driver.evaluate(fn, argument); }

  // Runs `source`, a script's text, in the page, as the test's own and not as the page's.
  runScript(source) { return this.driver.runScript(source); }

  // Clicks the element of `selector`, once no region waits to be drawn, as a reader acts on
  // what the page shows. A part of an SVG picture, which the drivers do not all scroll to
  // or find the middle of (nor does Firefox's scrollIntoView move to it), is scrolled to
  // the middle of the picture's box and of the window and clicked at the middle of its
  // circle, or of itself where it has none, as a pointer would, once that point shows it
  // and still shows it two frames later: a page that is still laying itself out after the
  // last click may have it elsewhere for a moment, and Firefox scrolls again to an element
  // that the page scrolled into view whenever it next lays the page out.
  async click(selector) {
    await this.settled();
    const inSvg = await this.evaluate((s) => document.querySelector(s) instanceof SVGElement, selector);
    if (!inSvg) return this.driver.click(selector);
    const started = Date.now();
    const same = (a, b) => a !== null && b !== null && a[0] === b[0] && a[1] === b[1];
    const reach = () => this.evaluate((s) => {
      const element = document.querySelector(s);
      const shape = element.querySelector("circle") ?? element;
      const at = (box) => [Math.round(box.x + box.width / 2), Math.round(box.y + box.height / 2)];
      // Each box that scrolls around it, such as the picture's, then the window.
      for (let box = element.closest("svg").parentElement; box; box = box.parentElement) {
        if (box.scrollWidth <= box.clientWidth && box.scrollHeight <= box.clientHeight) continue;
        const [x, y] = at(shape.getBoundingClientRect());
        const [middleX, middleY] = at(box.getBoundingClientRect());
        box.scrollLeft += x - middleX;
        box.scrollTop += y - middleY;
      }
      window.scrollBy(0, at(shape.getBoundingClientRect())[1] - innerHeight / 2);
      const [x, y] = at(shape.getBoundingClientRect());
      return element.contains(document.elementFromPoint(x, y)) ? [x, y] : null;
    }, selector);
    for (;;) {
      const middle = await reach();
      await this.twoFrames();
      if (same(middle, await reach())) return this.driver.clickAt(...middle);
      if (Date.now() - started > 5000) throw new Error(`${selector} stays out of reach of a pointer`);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }

  press(key) { return this.driver.press(key); }

  // Waits for two of the page's frames: the page has then laid out and painted what it did,
  // and its observers have said where its regions stand.
  twoFrames() {
    return this.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  }

  // Waits until no region of the page waits to be drawn: one out of view is drawn once the
  // page is idle or it comes into view, and says aria-busy meanwhile.
  settled() { return this.waitFor(() => !document.querySelector("[aria-busy='true']")); }

  // A shot of the whole page takes in what lies beyond the view, which the page lays out
  // and paints only as it comes near (`content-visibility: auto`); for the shot, it all is,
  // and every region is drawn.
  async screenshot(file) {
    await this.settled();
    await this.evaluate(() => {
      const shown = document.createElement("style");
      shown.id = "sorvane-test-shot";
      shown.textContent = "* { content-visibility: visible !important; }";
      document.head.append(shown);
    });
    await this.driver.screenshot(file);
    await this.evaluate(() => document.getElementById("sorvane-test-shot").remove());
  }

  // Whether the engine prints a page to PDF here, and the print: `format` "A4" or "Letter".
  get prints() { return Boolean(this.driver.pdf); }
  printToPdf(file, format) { return this.driver.pdf(file, format); }

  focus(selector) { return this.evaluate((s) => document.querySelector(s).focus(), selector); }

  close() { return this.driver.close(); }

  // Polls `fn` in the page until it returns true.
  async waitFor(fn, argument = null, timeout = 30000) {
    const started = Date.now();
    for (;;) {
      if (await this.evaluate(fn, argument)) return;
      if (Date.now() - started > timeout) throw new Error(`timed out waiting for ${fn}`);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }

  // Sets a field's text as typing it would, with an input event.
  fill(selector, text) {
    return this.evaluate(([s, value]) => {
      const field = document.querySelector(s);
      field.value = value;
      field.dispatchEvent(new Event("input", { bubbles: true }));
    }, [selector, text]);
  }

  // Chooses `bytes` as the file of the file field, as a user's choice does.
  chooseFile(selector, name, bytes) {
    return this.evaluate(([s, fileName, base64]) => {
      const data = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const transfer = new DataTransfer();
      transfer.items.add(new File([data], fileName, { type: "text/plain" }));
      const input = document.querySelector(s);
      input.files = transfer.files;
      input.dispatchEvent(new Event("change", { bubbles: true }));
    }, [selector, name, Buffer.from(bytes).toString("base64")]);
  }

  // The errors that the page threw or logged, and every request that left the file.
  async problems() {
    const inPage = await this.evaluate(() => [
      ...window.sorvaneTestErrors.map((error) => `page error: ${error}`),
      ...performance.getEntriesByType("resource").map((entry) => entry.name)
        .filter((name) => !/^(file|data|blob):/.test(name)).map((name) => `request: ${name}`),
    ]);
    return [...this.driver.problems, ...inPage];
  }
}

// The steps of a page of playwright-core or of puppeteer-core, whose pages agree on all of
// them, with the errors and the requests that its events report; `close` ends the page.
function scriptedPage(engine, page, close) {
  const problems = [];
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  page.on("request", (request) => {
    if (!/^(file|data|blob):/.test(request.url())) problems.push(`request: ${request.url()}`);
  });
  return new Page(engine, {
    problems,
    goto: (url) => page.goto(url),
    evaluate: (fn, argument) => page.evaluate(fn, argument),
    runScript: (source) => page.evaluate(source),
    click: (selector) => page.click(selector),
    clickAt: (x, y) => page.mouse.click(x, y),
    pdf: page.pdf ? (file, format) => page.pdf({ path: file, format }) : null,
    press: (key) => page.keyboard.press(key),
    screenshot: (file) => page.screenshot({ path: file, fullPage: true }),
    close,
  });
}

// --- chromium, through playwright-core -----------------------------------------------------

async function chromium() {
  const { chromium: launcher } = await import("playwright-core");
  const browser = await launcher.launch({
    executablePath: process.env.SORVANE_CHROMIUM ?? findProgram(["chromium", "chromium-browser"]),
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
  return {
    name: "chromium",
    emulates: { colorScheme: true, forcedColors: true, reducedMotion: true },
    async newPage({ width = 1024, height = 900, colorScheme = "light", forcedColors = "none",
                    reducedMotion = "no-preference" } = {}) {
      const context = await browser.newContext({ viewport: { width, height }, colorScheme, forcedColors,
                                                 reducedMotion });
      return scriptedPage("chromium", await context.newPage(), () => context.close());
    },
    close: () => browser.close(),
  };
}

// --- firefox, through puppeteer-core over WebDriver BiDi ------------------------------------

// Firefox takes its colour scheme and forced colours from preferences, set when it starts,
// so a page in the dark scheme or in forced colours comes from a browser of its own.
async function firefox() {
  const { default: puppeteer } = await import("puppeteer-core");
  const launch = (prefs = {}) => puppeteer.launch({
    browser: "firefox",
    protocol: "webDriverBiDi",
    headless: true,
    executablePath: process.env.SORVANE_FIREFOX ?? findProgram(["firefox-esr", "firefox"]),
    // Firefox rounds a page's clock to whole milliseconds, coarser than the figures that the
    // tests print; unrounded, it reads as the other engines' do.
    extraPrefsFirefox: { "browser.shell.checkDefaultBrowser": false, "privacy.reduceTimerPrecision": false,
                         ...prefs },
  });
  const browsers = { "light none no-preference": await launch() };
  return {
    name: "firefox",
    emulates: { colorScheme: true, forcedColors: true, reducedMotion: true },
    async newPage({ width = 1024, height = 900, colorScheme = "light", forcedColors = "none",
                    reducedMotion = "no-preference" } = {}) {
      // A colour scheme of 0 asks for the dark one, 1 for the light; a document colour use
      // of 2 always puts the system's colours in place of the page's; reduced motion of 1
      // asks for less motion.
      const key = `${colorScheme} ${forcedColors} ${reducedMotion}`;
      browsers[key] ??= await launch({
        "layout.css.prefers-color-scheme.content-override": colorScheme === "dark" ? 0 : 1,
        "browser.display.document_color_use": forcedColors === "active" ? 2 : 0,
        "ui.prefersReducedMotion": reducedMotion === "reduce" ? 1 : 0,
      });
      const page = await browsers[key].newPage();
      await page.setViewport({ width, height });
      return scriptedPage("firefox", page, () => page.close());
    },
    close: () => Promise.all(Object.values(browsers).map((browser) => browser.close())),
  };
}

// --- webkit, through WebKitWebDriver with selenium-webdriver -----------------------------------

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on("error", reject);
  });
}

// WebKitGTK takes its colour scheme from the GTK theme, so a page in the dark scheme comes
// from a session of its own, under a dark theme. It has no forced colours mode.
async function webkit() {
  const { Builder, By, Key, error: { NoSuchSessionError } } = await import("selenium-webdriver");
  const keys = { Home: Key.HOME, End: Key.END, ArrowLeft: Key.ARROW_LEFT,
                 ArrowRight: Key.ARROW_RIGHT, ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN,
                 Enter: Key.ENTER, Tab: Key.TAB };
  const binary = process.env.SORVANE_MINIBROWSER ??
    findProgram(["MiniBrowser"], "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser");

  // A WebKitWebDriver service, and a session of MiniBrowser in it, with `theme` for GTK.
  async function session(theme) {
    const port = await freePort();
    const service = spawn(findProgram(["WebKitWebDriver"]), [`--port=${port}`, "--host=127.0.0.1"],
                          { stdio: "ignore", env: { ...process.env, ...(theme ? { GTK_THEME: theme } : {}) } });
    for (let tries = 0; ; tries += 1) {
      try {
        const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
          browserName: "MiniBrowser",
          "webkitgtk:browserOptions": { binary, args: ["--automation"] },
        }).build();
        return { driver, service };
      } catch (error) {
        if (tries > 50) {
          service.kill();
          throw error;
        }
        await new Promise((resolve) => setTimeout(resolve, 100));  // the service is starting
      }
    }
  }

  // Ends `held`'s session, where it still has one, and its service.
  async function end(held) {
    try {
      await held.driver.quit();
    } catch (error) {
      if (!(error instanceof NoSuchSessionError)) throw error;
    } finally {
      held.service.kill();
    }
  }

  // Whether WebKitWebDriver deleted `held`'s session, as it does when the page crashes or
  // hangs.
  async function lost(held) {
    try {
      await held.driver.getWindowHandle();
      return false;
    } catch (error) {
      if (error instanceof NoSuchSessionError) return true;
      throw error;
    }
  }

  // The session for `colorScheme`, started where there is none or where it was lost: a
  // crash then touches the case that met it, and not every case after it too.
  const sessions = { light: await session(null) };
  async function live(colorScheme) {
    const held = sessions[colorScheme];
    if (held) {
      if (!(await lost(held))) return held;
      console.error(`webkit: the ${colorScheme} session was lost; starting another`);
      await end(held);
    }
    sessions[colorScheme] = await session(colorScheme === "dark" ? "Adwaita:dark" : null);
    return sessions[colorScheme];
  }

  return {
    name: "webkit",
    emulates: { colorScheme: true, forcedColors: false, reducedMotion: false },
    // Whether a session that opened a page at `since` (Date.now()) or later was lost,
    // looked for over kCrashNoticed ms: WebKitWebDriver deletes a crashed page's session a
    // moment after its last command failed.
    async crashed(since) {
      const used = Object.values(sessions).filter((held) => held.used >= since);
      for (const started = Date.now(); Date.now() - started < kCrashNoticed;) {
        for (const held of used) {
          if (await lost(held).catch(() => false)) return true;
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      return false;
    },
    async newPage({ width = 1024, height = 900, colorScheme = "light" } = {}) {
      const held = await live(colorScheme);
      held.used = Date.now();
      const { driver } = held;
      await driver.manage().window().setRect({ width, height });
      return new Page("webkit", {
        problems: [],
        // One window serves every page, and a link that differs from the page at hand in
        // its fragment alone would not load the page again, as a new tab does.
        // The window is then asked for the keyboard, which WebKit needs to match :focus.
        goto: async (url) => {
          await driver.get("about:blank");
          await driver.get(url);
          await driver.switchTo().window(await driver.getWindowHandle());
        },
        evaluate: (fn, argument) => driver.executeScript(`return (${fn})(arguments[0]);`, argument),
        runScript: (source) => driver.executeScript(source),
        // An element is brought to the middle of the window first, and clicked once two
        // frames have laid the page out: WebKitWebDriver scrolls it only to an edge, where
        // it has found it covered, and clicks where it was before the page last moved.
        click: async (selector) => {
          const element = await driver.findElement(By.css(selector));
          await driver.executeAsyncScript(
            "const [element, done] = arguments; element.scrollIntoView({ block: 'center' });" +
            "requestAnimationFrame(() => requestAnimationFrame(() => done()));", element);
          await element.click();
        },
        clickAt: (x, y) => driver.actions().move({ x, y }).click().perform(),
        press: async (key) => (await driver.switchTo().activeElement()).sendKeys(keys[key] ?? key),
        screenshot: async (file) => fs.writeFileSync(file, Buffer.from(await driver.takeScreenshot(), "base64")),
        close: async () => {},
      });
    },
    close: async () => {
      for (const held of Object.values(sessions)) await end(held);
    },
  };
}

const ENGINES = { chromium, firefox, webkit };
const kNeedDisplay = new Set(["webkit"]);  // the engines that have no headless mode
const kCrashNoticed = 5000;  // ms after a failed case by which a crashed page's session is gone

// node:test's `test`, for cases that drive the engine that `engine()` returns. A case that
// failed because the engine's page crashed (a session that it used was lost) runs once
// more, saying so, in a new session; a second failure fails it, and any other failure at
// once. WebKitGTK's page now and then crashes on a loaded machine, in whichever case is
// running; engines with no `crashed` never retry.
export function testIn(engine) {
  return (name, fn) => test(name, async (t) => {
    const started = Date.now();
    try {
      return await fn(t);
    } catch (error) {
      if (!(await engine().crashed?.(started))) throw error;
      t.diagnostic(`${engine().name}'s page crashed (${error.message}); the case runs once more`);
      return fn(t);
    }
  });
}

// The engine that SORVANE_ENGINE names, chromium by default, started.
export async function startEngine() {
  const name = process.env.SORVANE_ENGINE ?? "chromium";
  if (!(name in ENGINES)) throw new Error(`SORVANE_ENGINE is ${name}: not one of ${Object.keys(ENGINES)}`);
  return ENGINES[name]();
}

if (process.argv[1] && import.meta.url === pathToFileURL(path.resolve(process.argv[1])).href) {
  for (const name of Object.keys(ENGINES)) console.log(kNeedDisplay.has(name) ? `${name} display` : name);
}
