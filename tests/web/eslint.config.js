// ESLint's reading of the page's JavaScript: its modules, the worker's, and
// the scripts and tests that the page's tests run. Every name must be
// defined where it is used, and every name defined must be used.
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    files: ['**/*.js', '**/*.mjs'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'module',
      globals: { ...globals.browser },
    },
    rules: {
      'no-undef': 'error',
      'no-unused-vars': ['error', { args: 'after-used', caughtErrors: 'none' }],
    },
  },
  {
    // The worker's script runs in a worker, after the engine's, which
    // defines createEngine.
    files: ['web/worker.js'],
    languageOptions: { globals: { ...globals.worker } },
  },
  {
    // The scripts that the page's tests run in the page, each the body of
    // a function that Selenium calls.
    files: ['tests/web/scripts/*.js'],
    languageOptions: { sourceType: 'script', parserOptions: { ecmaFeatures: { globalReturn: true } } },
  },
];
