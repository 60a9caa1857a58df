// The engine runs here, off the page's thread: a long analysis never freezes the page.

import { createEngine, type Engine, type Request } from "../engine";

export interface WorkerRequest {
  id: number;
  request: Request;
}

export interface WorkerReply {
  id: number;
  /** The response as JSON text: passing a string costs less than cloning its objects. */
  response?: string;
  error?: string;
  /** Milliseconds the engine took, measured in the worker. */
  ms: number;
}

const ready: Promise<Engine> = createEngine();

self.onmessage = async (event: MessageEvent<WorkerRequest>) => {
  const { id, request } = event.data;
  let reply: WorkerReply;
  try {
    const engine = await ready;
    const start = performance.now();
    const response = engine.handle(JSON.stringify(request));
    reply = { id, response, ms: performance.now() - start };
  } catch (error) {
    reply = { id, error: error instanceof Error ? error.message : String(error), ms: 0 };
  }
  (self as unknown as Worker).postMessage(reply);
};
