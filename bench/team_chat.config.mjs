// Runs the team chat bench from the web folder (its modules), with the bench folder as the test folder.
export default {
  test: {
    dir: "../bench",
    include: ["team_chat.bench.test.ts"],
    environment: "node",
    pool: "forks",
    testTimeout: 900_000,
    hookTimeout: 900_000,
  },
};
