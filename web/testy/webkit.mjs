// WebKitGTK driven over W3C WebDriver (WebKitWebDriver and its MiniBrowser,
// under Xvfb where there is no display): a session, scripts run in the page,
// and a screenshot. Enough for the page's figures and its checks in WebKit:
//
//   const wk = await webkit();  await wk.idz(url);  await wk.skrypt('return 1');  await wk.zamknij();
import { spawn } from 'node:child_process';
import { existsSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';

export const STEROWNIK = process.env.TAJEMNICE_WEBKITDRIVER ?? '/usr/bin/WebKitWebDriver';
const PRZEGLADARKI = ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
  '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.0/MiniBrowser', '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser'];
export const MINIBROWSER = PRZEGLADARKI.find((p) => existsSync(p));
export const JEST = existsSync(STEROWNIK) && MINIBROWSER !== undefined;

const wolnyPort = () => new Promise((gotowe) => {
  const s = createServer();
  s.listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => gotowe(port)); });
});
const czekaj = (ms) => new Promise((r) => setTimeout(r, ms));

export async function webkit() {
  const procesy = [];
  process.on('exit', () => { for (const p of procesy) p.kill(); });
  const env = { ...process.env };
  if (!env.DISPLAY) {
    const ekran = `:${90 + Math.floor(Math.random() * 100)}`;
    procesy.push(spawn('Xvfb', [ekran, '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], { stdio: 'ignore' }));
    env.DISPLAY = ekran;
    await czekaj(500);
  }
  const port = await wolnyPort();
  procesy.push(spawn(STEROWNIK, [`--port=${port}`, '--host=127.0.0.1'], { env, stdio: 'ignore' }));
  const baza = `http://127.0.0.1:${port}`;
  const wyslij = async (metoda, sciezka, cialo) => {
    const odp = await fetch(`${baza}${sciezka}`, {
      method: metoda,
      headers: { 'Content-Type': 'application/json' },
      body: cialo === undefined ? undefined : JSON.stringify(cialo),
    });
    const { value } = await odp.json();
    if (!odp.ok) throw new Error(`WebDriver ${sciezka}: ${value?.error} ${value?.message}`);
    return value;
  };
  for (let i = 0; ; i += 1) {
    try {
      await wyslij('GET', '/status');
      break;
    } catch (blad) {
      if (i > 50) throw blad;
      await czekaj(100);
    }
  }
  const { sessionId } = await wyslij('POST', '/session', {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] } } },
  });
  const s = `/session/${sessionId}`;
  return {
    idz: (url) => wyslij('POST', `${s}/url`, { url }),
    skrypt: (kod, ...args) => wyslij('POST', `${s}/execute/sync`, { script: kod, args }),
    skryptAsync: (kod, ...args) => wyslij('POST', `${s}/execute/async`, { script: kod, args }),
    async pisz(wybor, tekst) {
      const e = await wyslij('POST', `${s}/element`, { using: 'css selector', value: wybor });
      await wyslij('POST', `${s}/element/${Object.values(e)[0]}/value`, { text: tekst });
    },
    okno: (width, height) => wyslij('POST', `${s}/window/rect`, { width, height }),
    zrzut: async (plik) => writeFileSync(plik, Buffer.from(await wyslij('GET', `${s}/screenshot`), 'base64')),
    async zamknij() {
      await wyslij('DELETE', s).catch(() => {});
      for (const p of procesy.reverse()) p.kill();
    },
  };
}
