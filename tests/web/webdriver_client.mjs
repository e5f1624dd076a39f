// SPDX-License-Identifier: GPL-2.0-or-later
// A small client of the W3C WebDriver protocol, for the browsers that
// playwright cannot drive: Debian's WebKitGTK through WebKitWebDriver
// (webkit2gtk-driver), whose MiniBrowser is the engine of Safari on iPads.
// Only what the tests use: a session, an address, a script, a click, a
// screenshot.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';

const miniBrowser = ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser']
  .find((p) => fs.existsSync(p));

export function webkitDriverPath() {
  try {
    return execFileSync('sh', ['-c', 'command -v WebKitWebDriver'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('no WebKitWebDriver on the PATH (apt-get install webkit2gtk-driver)');
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

export class WebDriverSession {
  static async startWebKit() {
    if (!process.env.DISPLAY) throw new Error('WebKitGTK needs a display: run under xvfb-run');
    const port = await freePort();
    const driver = spawn(webkitDriverPath(), [`--port=${port}`], { stdio: 'ignore' });
    const base = `http://127.0.0.1:${port}`;
    const session = new WebDriverSession(base, driver);
    for (let i = 0; i < 100; i++) {
      try {
        await fetch(`${base}/status`);
        break;
      } catch {
        await new Promise((r) => setTimeout(r, 100));
      }
    }
    const created = await session.call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] } } },
    });
    session.id = created.sessionId;
    session.version = created.capabilities.browserVersion;
    return session;
  }

  constructor(base, driver) {
    this.base = base;
    this.driver = driver;
    this.id = null;
  }

  async call(method, path, body) {
    const response = await fetch(this.base + path, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (answer.value && answer.value.error) throw new Error(`${method} ${path}: ${answer.value.error}: ${answer.value.message}`);
    return answer.value;
  }

  command(method, path, body) {
    return this.call(method, `/session/${this.id}${path}`, body);
  }

  go(url) {
    return this.command('POST', '/url', { url });
  }

  // The value of a script's body (with "return"), run in the page.
  run(script, ...args) {
    return this.command('POST', '/execute/sync', { script, args });
  }

  // Until the script returns something true, polling; its value.
  async until(script, timeoutMs, what) {
    const end = Date.now() + timeoutMs;
    let last;
    while (Date.now() < end) {
      try {
        last = await this.run(script);
        if (last) return last;
      } catch (e) {
        last = e.message;   // a page loading has no script context for a moment
      }
      await new Promise((r) => setTimeout(r, 100));
    }
    throw new Error(`${what}: not within ${timeoutMs} ms (last: ${JSON.stringify(last)})`);
  }

  async click(css) {
    const found = await this.command('POST', '/element', { using: 'css selector', value: css });
    const id = Object.values(found)[0];
    await this.command('POST', `/element/${id}/click`, {});
  }

  async screenshot(file) {
    const png = await this.command('GET', '/screenshot');
    fs.writeFileSync(file, Buffer.from(png, 'base64'));
  }

  async close() {
    try {
      if (this.id) await this.command('DELETE', '');
    } finally {
      this.driver.kill();
    }
  }
}
