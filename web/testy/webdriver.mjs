// WebKitGTK's small browser driven over plain W3C WebDriver (its server,
// WebKitWebDriver), on a display of its own from Xvfb: what the page's tests
// use of a puppeteer page (goto, evaluate, focus, click, tap, the keyboard,
// the viewport, screenshots), so that the same rows run in it.
//
// Its window cannot be narrower than about 450 px: a narrower viewport is an
// iframe of exactly that size in a blank page of the same origin, and every
// command goes into the frame.
import { spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { setTimeout as uplyw } from 'node:timers/promises';

const XVFB = process.env.TAJEMNICE_XVFB || 'Xvfb';
const NAJWEZSZE = 460;  // the narrowest window that takes the width it is given
const W3C = 'element-6066-11e4-a52e-4f735466cecf';

// Xvfb on the first free display number (it picks it and says which); each
// browser context then a WebDriver server of its own on a free port of
// 127.0.0.1, drawing on that display, with one session: its own browser, no
// storage left by another. The browser gets no session bus: one started for
// the display would outlive a browser, and the next one, finding it, would
// hang at its start.
export async function uruchom(program, { proxy }) {
  const procesy = new Set();
  const zakoncz = () => { for (const p of procesy) p.kill('SIGKILL'); };
  process.once('exit', zakoncz);
  for (const sygnal of ['SIGTERM', 'SIGINT', 'SIGHUP']) process.once(sygnal, () => process.exit(1));
  const x = spawn(XVFB, ['-displayfd', '3', '-screen', '0', '1920x1200x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  procesy.add(x);
  const ekran = await new Promise((gotowe, blad) => {
    let tekst = '';
    x.stdio[3].on('data', (d) => {
      tekst += d;
      if (tekst.includes('\n')) gotowe(tekst.trim());
    });
    for (const z of ['exit', 'error']) x.once(z, () => blad(new Error('Xvfb did not start')));
  }).catch((blad) => { zakoncz(); throw blad; });

  // A server in a process group of its own, so that its browser and the
  // browser's processes end with it.
  async function sesja() {
    const port = await wolnyPort();
    const serwer = spawn(program, ['--host=127.0.0.1', `--port=${port}`], {
      stdio: 'ignore',
      detached: true,
      env: { ...process.env, DISPLAY: `:${ekran}`, DBUS_SESSION_BUS_ADDRESS: 'unix:path=/nonexistent' },
    });
    const grupa = { kill: (sygnal) => { try { process.kill(-serwer.pid, sygnal); } catch { /* gone */ } } };
    procesy.add(grupa);
    const adres = `http://127.0.0.1:${port}`;
    const zamknij = async (id) => {
      if (id) await zadanie(`${adres}/session/${id}`, 'DELETE', '', 10000).catch(() => {});
      grupa.kill('SIGKILL');
      procesy.delete(grupa);
    };
    try {
      for (let i = 0; ; i += 1) {
        try {
          if ((await zadanie(adres, 'GET', '/status')).ready) break;
        } catch (blad) {
          if (i > 200) throw blad;
        }
        await uplyw(50);
      }
      const { sessionId } = await zadanie(adres, 'POST', '/session', {
        capabilities: {
          alwaysMatch: {
            proxy: {
              proxyType: 'manual',
              httpProxy: `${proxy.host}:${proxy.port}`,
              sslProxy: `${proxy.host}:${proxy.port}`,
              noProxy: ['127.0.0.1'],
            },
            timeouts: { script: 120000, pageLoad: 60000 },
          },
        },
      }, 20000);
      const strona = new Strona(`${adres}/session/${sessionId}`);
      strona.zamknij = () => zamknij(sessionId);
      await strona.setViewport({ width: 1000, height: 800 });
      return strona;
    } catch (blad) {
      await zamknij();
      throw blad;
    }
  }

  // Now and then a browser never comes up (it starts in well under a
  // second): another server and browser then.
  async function nowaSesja() {
    for (let proba = 1; ; proba += 1) {
      try {
        return await sesja();
      } catch (blad) {
        if (proba === 3) throw blad;
      }
    }
  }

  const strony = new Set();
  return {
    async createBrowserContext() {
      let strona;
      return {
        async newPage() {
          strona = await nowaSesja();
          strony.add(strona);
          return strona;
        },
        async close() {
          if (!strona) return;
          strony.delete(strona);
          await strona.zamknij();
        },
      };
    },
    async close() {
      for (const s of strony) await s.zamknij();
      zakoncz();
      process.off('exit', zakoncz);
    },
  };
}

function wolnyPort() {
  return new Promise((gotowe) => {
    const s = createServer();
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => gotowe(port));
    });
  });
}

// One WebDriver command; its value, or its error thrown. A command that gets
// no answer in two minutes (or the time given) fails, so a browser that
// hangs ends its row.
async function zadanie(adres, metoda, sciezka, cialo, czas = 120000) {
  const odp = await fetch(adres + sciezka, {
    method: metoda,
    headers: { 'Content-Type': 'application/json; charset=utf-8' },
    body: cialo === undefined ? undefined : JSON.stringify(cialo),
    signal: AbortSignal.timeout(czas),
  });
  const { value } = await odp.json();
  if (!odp.ok) throw new Error(`WebDriver ${metoda} ${sciezka}: ${value?.error}: ${value?.message}`);
  return value;
}

// Puppeteer's key names as WebDriver's key values.
const KLAWISZE = {
  Enter: '\uE007', Tab: '\uE004', Space: ' ', Backspace: '\uE003', Escape: '\uE00C',
  Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
};
const klawisz = (nazwa) => KLAWISZE[nazwa] ?? (/^Key[A-Z]$/.test(nazwa) ? nazwa.slice(3).toLowerCase() : nazwa);

// The page's errors that reach no handler, kept in the page until the next
// command takes them (WebDriver has no event for them: errors thrown before
// the first command are not seen).
const BLEDY = `if (!window.__bledy) {
  window.__bledy = [];
  const opis = (b) => (b?.name && b?.message ? b.name + ': ' + b.message : String(b));
  // A resize observer's notice that it left a change for the next frame is
  // an error event too, which no browser shows as an error: left out.
  addEventListener('error', (z) => {
    if (/^ResizeObserver loop/.test(z.message ?? '')) return;
    window.__bledy.push(z.error == null ? z.message : opis(z.error));
  });
  addEventListener('unhandledrejection', (z) => window.__bledy.push(opis(z.reason)));
}`;

class Strona {
  constructor(sesja) {
    this.sesja = sesja;
    this.ramka = null;  // the iframe that stands for a narrow viewport, when there is one
    this.chrom = null;  // what the window has around its viewport
    this.suchacze = [];
    this.keyboard = {
      type: (tekst) => this.#klawisze([...tekst].flatMap((z) => [{ type: 'keyDown', value: z }, { type: 'keyUp', value: z }])),
      press: (k) => this.#klawisze([{ type: 'keyDown', value: klawisz(k) }, { type: 'keyUp', value: klawisz(k) }]),
      down: (k) => this.#klawisze([{ type: 'keyDown', value: klawisz(k) }]),
      up: (k) => this.#klawisze([{ type: 'keyUp', value: klawisz(k) }]),
    };
  }

  #wd(metoda, sciezka, cialo) { return zadanie(this.sesja, metoda, sciezka, cialo); }

  #klawisze(actions) {
    return this.#wd('POST', '/actions', { actions: [{ type: 'key', id: 'klawiatura', actions }] });
  }

  on(zdarzenie, suchacz) {
    if (zdarzenie === 'pageerror') this.suchacze.push(suchacz);
  }

  // The viewport: the window sized so that its viewport is the width and
  // height asked for, or where that is too narrow, a frame of that size.
  async setViewport(widok) {
    this.widok = widok;
    if (!this.chrom) {
      await this.#wd('POST', '/window/rect', { x: 0, y: 0, width: 1000, height: 800 });
      const [w, h] = await this.#wd('POST', '/execute/sync', { script: 'return [innerWidth, innerHeight]', args: [] });
      this.chrom = { width: 1000 - w, height: 800 - h };
    }
    const okno = widok.width >= NAJWEZSZE ? widok : { width: 1000, height: 800 };
    await this.#wd('POST', '/window/rect', {
      x: 0, y: 0, width: okno.width + this.chrom.width, height: okno.height + this.chrom.height,
    });
  }

  viewport() { return this.widok; }

  async goto(adres) {
    if (this.widok.width >= NAJWEZSZE) {
      this.ramka = null;
      await this.#wd('POST', '/frame', { id: null });
      await this.#wd('POST', '/url', { url: adres });
      return;
    }
    // A page of the same origin that the server does not have: an empty
    // document that runs nothing, to hold the frame.
    await this.#wd('POST', '/frame', { id: null });
    await this.#wd('POST', '/url', { url: new URL('/ramka-widoku-testu', adres).href });
    const { width, height } = this.widok;
    this.ramka = await this.#wd('POST', '/execute/async', {
      script: `const [adres, w, h, gotowe] = arguments;
        document.documentElement.style.margin = document.body.style.margin = '0';
        const r = document.createElement('iframe');
        r.style.cssText = 'border: 0; display: block; width: ' + w + 'px; height: ' + h + 'px';
        r.onload = () => gotowe(r);
        r.src = adres;
        document.body.append(r);`,
      args: [adres, width, height],
    });
    await this.#wd('POST', '/frame', { id: this.ramka });
  }

  // Reloads and waits for the new document, as puppeteer does.
  async reload() {
    if (!this.ramka) {
      await this.#wd('POST', '/refresh', {});
      return;
    }
    await this.evaluate(() => { window.__stara = true; location.reload(); });
    await this.waitForFunction(() => !window.__stara && document.readyState === 'complete');
  }

  // Runs a function in the page with arguments that JSON carries; its
  // result comes back through JSON too, awaited when it is a promise.
  async evaluate(funkcja, ...argumenty) {
    const { v, e, bledy } = await this.#wd('POST', '/execute/async', {
      script: `${BLEDY}
        const a = [...arguments];
        const gotowe = a.pop();
        const bledy = () => window.__bledy.splice(0);
        Promise.resolve().then(() => (${funkcja})(...a)).then(
          (v) => gotowe({ v: v === undefined ? undefined : JSON.stringify(v), bledy: bledy() }),
          (e) => gotowe({ e: String(e?.stack ?? e), bledy: bledy() }));`,
      args: argumenty,
    });
    for (const b of bledy ?? []) for (const s of this.suchacze) s(b);
    if (e !== undefined) throw new Error(`in the page: ${e}`);
    return v === undefined || v === null ? undefined : JSON.parse(v);
  }

  $eval(wybor, funkcja, ...argumenty) {
    return this.evaluate(`(w, ...a) => {
      const e = document.querySelector(w);
      if (!e) throw new Error('no element ' + w);
      return (${funkcja})(e, ...a);
    }`, wybor, ...argumenty);
  }

  $$eval(wybor, funkcja, ...argumenty) {
    return this.evaluate(`(w, ...a) => (${funkcja})([...document.querySelectorAll(w)], ...a)`, wybor, ...argumenty);
  }

  async waitForFunction(funkcja, { timeout = 30000 } = {}, ...argumenty) {
    const koniec = Date.now() + timeout;
    for (;;) {
      if (await this.evaluate(funkcja, ...argumenty).catch(() => false)) return;
      if (Date.now() > koniec) throw new Error(`waiting for ${funkcja} took over ${timeout} ms`);
      await uplyw(20);
    }
  }

  waitForSelector(wybor, opcje) {
    return this.waitForFunction('(w) => document.querySelector(w) !== null', opcje, wybor);
  }

  title() { return this.evaluate(() => document.title); }

  focus(wybor) { return this.$eval(wybor, (e) => e.focus()); }

  // The element, scrolled into view where it is not wholly in it, as
  // puppeteer does before it clicks or taps.
  async #element(wybor) {
    await this.$eval(wybor, (e) => {
      const r = e.getBoundingClientRect();
      if (r.top < 0 || r.left < 0 || r.bottom > innerHeight || r.right > innerWidth) {
        e.scrollIntoView({ block: 'center', inline: 'center' });
      }
    });
    const e = await this.#wd('POST', '/element', { using: 'css selector', value: wybor });
    return e[W3C];
  }

  async click(wybor) {
    await this.#wd('POST', `/element/${await this.#element(wybor)}/click`, {});
  }

  // A finger on the element's middle and off again.
  async tap(wybor) {
    await this.#dotknij(await this.#element(wybor));
  }

  async #dotknij(id) {
    const origin = { [W3C]: id };
    await this.#wd('POST', '/actions', {
      actions: [{
        type: 'pointer', id: 'palec', parameters: { pointerType: 'touch' },
        actions: [{ type: 'pointerMove', origin, x: 0, y: 0 }, { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }],
      }],
    });
    await this.#wd('DELETE', '/actions');
  }

  async hover(wybor) {
    const id = await this.#element(wybor);
    const origin = { [W3C]: id };
    await this.#wd('POST', '/actions', {
      actions: [{ type: 'pointer', id: 'mysz', actions: [{ type: 'pointerMove', origin, x: 0, y: 0 }] }],
    });
  }

  addStyleTag({ content }) {
    return this.evaluate((tresc) => {
      const s = document.createElement('style');
      s.textContent = tresc;
      document.head.append(s);
    }, content);
  }

  // An element of the page, as puppeteer hands one over: clicked, tapped
  // or given to a function in the page (null where there is none).
  #uchwyt(id) {
    const ref = id ? { [W3C]: id } : null;
    const uchwyt = {
      asElement: () => (id ? uchwyt : null),
      click: () => this.#wd('POST', `/element/${id}/click`, {}),
      tap: async () => {
        await this.#wd('POST', '/execute/sync', { script: 'arguments[0].scrollIntoView({ block: "center" })', args: [ref] });
        await this.#dotknij(id);
      },
      evaluate: (funkcja, ...argumenty) =>
        this.#wd('POST', '/execute/sync', { script: `return (${funkcja})(...arguments)`, args: [ref, ...argumenty] }),
    };
    return uchwyt;
  }

  // The element a function in the page picks.
  async evaluateHandle(funkcja, ...argumenty) {
    const e = await this.#wd('POST', '/execute/sync', { script: `return (${funkcja})(...arguments)`, args: argumenty });
    return this.#uchwyt(e?.[W3C]);
  }

  // The first element that matches, or null.
  async $(wybor) {
    const e = await this.#wd('POST', '/execute/sync', { script: 'return document.querySelector(arguments[0])', args: [wybor] });
    return e?.[W3C] ? this.#uchwyt(e[W3C]) : null;
  }

  addScriptTag({ content }) {
    return this.evaluate((tresc) => {
      const s = document.createElement('script');
      s.textContent = tresc;
      document.head.append(s);
    }, content);
  }

  // The viewport as the player sees it (the frame's, where there is one).
  async screenshot({ path }) {
    let png;
    if (this.ramka) {
      await this.#wd('POST', '/frame/parent', {});
      png = await this.#wd('GET', `/element/${this.ramka[W3C]}/screenshot`);
      await this.#wd('POST', '/frame', { id: this.ramka });
    } else {
      png = await this.#wd('GET', '/screenshot');
    }
    writeFileSync(path, Buffer.from(png, 'base64'));
  }
}
