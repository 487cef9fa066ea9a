#!/usr/bin/env node
// Stands in for the program where a test only needs to see how it was started: appends
// its arguments (without its own path) as one JSON array to the file named by
// KESTRELBAY_RECORDING, then ends with status 0.
'use strict';
require('fs').appendFileSync(process.env.KESTRELBAY_RECORDING, JSON.stringify(process.argv.slice(2)) + '\n');
