// Types of the module `make web-engine` generates (copied beside it).
export interface TolvenModule {
  /** A request as JSON text in, the response as JSON text out. */
  handle(requestJson: string): string;
}
export default function createTolvenModule(overrides?: object): Promise<TolvenModule>;
