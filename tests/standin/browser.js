#!/usr/bin/env node
// Stands in for the browser's context-menu host, so the right-click road can be tested on
// Linux. For one entry of the MenuExt key it does what the browser does when the user
// picks that entry: it checks that the entry is offered for the click's context, then
// runs the entry's script file with the page data, supplying the objects the script uses.
//
//   node browser.js --registry HKEY_CURRENT_USER.reg --entry TEXT --event MenuExtTextSelect
//                   [--selection TEXT] [--url URL] [--link URL] [--parent-link URL]
//                   [--title TEXT] [--shift] [--ctrl] [--before-run COMMAND] --record FILE
//
// --link is the href of the clicked element (none: undefined, as on a plain element),
// --parent-link the href of its parent element. --before-run is a shell command run before
// each program the script starts, with KB_RUN_INDEX set to the start's place (0, 1, ...): what
// may happen on the disk between the browser reading the script and the script's starts.
// Every observation is appended to the
// record file as one JSON array of strings per line:
//   ["offered", "yes" | "no"]
//   ["run", exit status, argv[0], argv[1], ...]   a program started by WScript.Shell.Run
//   ["open", address, target]                     a window.open call
//   ["error", message]                            the script failed
'use strict';
const fs = require('fs');
const vm = require('vm');
const childProcess = require('child_process');

const MENU_EXT = 'HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\MenuExt\\';
// The "Contexts" bit that offers an entry for each kind of click.
const CONTEXT_BITS = {
  MenuExtDefault: 0x1, MenuExtImage: 0x2, MenuExtControl: 0x4, MenuExtTable: 0x8,
  MenuExtTextSelect: 0x10, MenuExtAnchor: 0x20, MenuExtUnknown: 0x40,
};

// The program writes its files in the ANSI code page (CP932).
const ansi = new TextDecoder('shift_jis');

function parseOptions(argv) {
  const options = { shift: false, ctrl: false };
  for (let i = 0; i < argv.length; i++) {
    const name = argv[i].replace(/^--/, '');
    if (name === 'shift' || name === 'ctrl') options[name] = true;
    else options[name.replace(/-(\w)/g, (_, c) => c.toUpperCase())] = argv[++i];
  }
  for (const required of ['registry', 'entry', 'event', 'record']) {
    if (options[required] === undefined) throw new Error('missing --' + required);
  }
  return options;
}

// The values of one MenuExt subkey from a registry export file: its default value and
// "Contexts"; null when the subkey is not there. Key names match without regard to case.
function readMenuExt(registryFile, entryText) {
  const wanted = (MENU_EXT + entryText).toUpperCase();
  let inKey = false;
  let found = null;
  for (const line of ansi.decode(fs.readFileSync(registryFile)).split(/\r?\n/)) {
    if (line.startsWith('[')) {
      inKey = line.slice(1, line.lastIndexOf(']')).toUpperCase() === wanted;
      if (inKey) found = { script: null, contexts: null };
    } else if (inKey) {
      const text = /^@="((?:[^"\\]|\\.)*)"$/.exec(line);
      if (text) found.script = text[1].replace(/\\(.)/g, '$1');
      const contexts = /^"Contexts"=dword:([0-9a-fA-F]{8})$/i.exec(line);
      if (contexts) found.contexts = parseInt(contexts[1], 16);
    }
  }
  return found;
}

// A command line cut into arguments the way the Windows C runtime does: blanks and TABs
// separate; "..." keeps blanks; inside quotes "" is one quote; 2n backslashes before a
// quote are n backslashes and the quote counts, 2n+1 are n and a literal quote; other
// backslashes are literal. The program name (first argument) ends at its closing quote
// or the first blank, with no escapes.
function splitCommandLine(line) {
  const args = [];
  let i = 0;
  if (line[0] === '"') {
    const end = line.indexOf('"', 1);
    args.push(line.slice(1, end < 0 ? line.length : end));
    i = end < 0 ? line.length : end + 1;
  } else {
    while (i < line.length && line[i] !== ' ' && line[i] !== '\t') i++;
    args.push(line.slice(0, i));
  }
  for (;;) {
    while (i < line.length && (line[i] === ' ' || line[i] === '\t')) i++;
    if (i >= line.length) return args;
    let arg = '';
    let quoted = false;
    while (i < line.length && (quoted || (line[i] !== ' ' && line[i] !== '\t'))) {
      let backslashes = 0;
      while (line[i] === '\\') { backslashes++; i++; }
      if (line[i] === '"') {
        arg += '\\'.repeat(backslashes >> 1);
        if (backslashes % 2 === 1) { arg += '"'; i++; continue; }
        if (quoted && line[i + 1] === '"') { arg += '"'; i += 2; continue; }
        quoted = !quoted;
        i++;
      } else {
        arg += '\\'.repeat(backslashes);
        if (i < line.length && (quoted || (line[i] !== ' ' && line[i] !== '\t'))) arg += line[i++];
      }
    }
    args.push(arg);
  }
}

function main() {
  const options = parseOptions(process.argv.slice(2));
  const record = (...fields) => {
    const line = JSON.stringify(fields.map(String));
    fs.appendFileSync(options.record, line + '\n');
    console.log(line);
  };

  const entry = readMenuExt(options.registry, options.entry);
  if (!entry || entry.script === null) throw new Error('no MenuExt entry ' + JSON.stringify(options.entry));
  const bit = CONTEXT_BITS[options.event] || 0;
  // An entry without "Contexts" is offered everywhere, as the browser does.
  const offered = entry.contexts === null || (entry.contexts & bit) !== 0;
  record('offered', offered ? 'yes' : 'no');
  if (!offered) return;

  const html = ansi.decode(fs.readFileSync(entry.script));
  const open = '<script type="text/javascript">';
  const start = html.indexOf(open);
  const end = html.lastIndexOf('</script>');
  if (start < 0 || end < start) throw new Error('no script block in ' + entry.script);

  // The page as the script sees it (a browser without the old selection interface).
  const srcElement = { href: options.link, parentElement: { href: options.parentLink } };
  const page = {
    document: { URL: options.url ?? '', title: options.title ?? '' },
    event: { type: options.event, srcElement, shiftKey: options.shift, ctrlKey: options.ctrl },
    getSelection: () => ({ toString: () => options.selection ?? '' }),
    open: (address, target) => record('open', address, target),
  };
  page.window = page;

  let runIndex = 0;
  const objects = {
    'WScript.Shell': () => ({
      Run(commandLine, windowStyle, waitOnReturn) {
        const argv = splitCommandLine(String(commandLine));
        if (options.beforeRun !== undefined) {
          const env = { ...process.env, KB_RUN_INDEX: String(runIndex) };
          const before = childProcess.spawnSync('sh', ['-c', options.beforeRun], { stdio: 'inherit', env });
          if (before.status !== 0) throw new Error('--before-run failed before start ' + runIndex);
        }
        runIndex++;
        if (!waitOnReturn) {
          childProcess.spawn(argv[0], argv.slice(1), { stdio: 'ignore', detached: true }).unref();
          record('run', '', ...argv);
          return 0;
        }
        const result = childProcess.spawnSync(argv[0], argv.slice(1), { stdio: 'inherit' });
        if (result.error) throw new Error('Run: ' + argv[0] + ': ' + result.error.code);
        record('run', result.status, ...argv);
        return result.status;
      },
    }),
    'Scripting.FileSystemObject': () => ({
      OpenTextFile(path) {
        const text = ansi.decode(fs.readFileSync(path));
        return { ReadAll: () => text, Close() {} };
      },
    }),
  };
  function ActiveXObject(name) {
    if (!objects[name]) throw new Error('ActiveXObject: ' + name);
    return objects[name]();
  }

  const code = html.slice(start + open.length, end);
  vm.runInNewContext(code, { external: { menuArguments: page }, ActiveXObject }, { filename: entry.script });
}

try {
  main();
} catch (error) {
  const recordFile = process.argv[process.argv.indexOf('--record') + 1];
  if (recordFile) fs.appendFileSync(recordFile, JSON.stringify(['error', String(error.message)]) + '\n');
  console.error(String(error.stack || error));
  process.exit(1);
}
