// The page's side of the engine worker: requests by promise, and analyses where only the latest
// model counts (a newer edit replaces a waiting one; a result that is already stale is dropped).

import type { AnalyseResponse, InputModel, Request, ResponseTo, RunNames } from "../engine/protocol";
import type { WorkerReply, WorkerRequest } from "./worker";

export class EngineClient {
  private readonly worker: Worker;
  private nextId = 1;
  private readonly pending = new Map<number, (reply: WorkerReply) => void>();
  private analysing = false;
  private waiting: { model: InputModel; names: RunNames; generation: number } | undefined;
  private generation = 0;
  /** When the last analysis was sent to the worker and how long the worker took for it, ms. */
  lastSent = 0;
  lastWorkerMs = 0;

  constructor(private readonly onAnalysis: (response: AnalyseResponse | string, generation: number) => void) {
    this.worker = new Worker(new URL("./worker.ts", import.meta.url), { type: "module" });
    this.worker.onmessage = (event: MessageEvent<WorkerReply>) => {
      const resolve = this.pending.get(event.data.id);
      this.pending.delete(event.data.id);
      resolve?.(event.data);
    };
  }

  async request<R extends Request>(request: R): Promise<ResponseTo<R>> {
    const id = this.nextId++;
    const reply = await new Promise<WorkerReply>((resolve) => {
      this.pending.set(id, resolve);
      this.worker.postMessage({ id, request } satisfies WorkerRequest);
    });
    this.lastWorkerMs = reply.ms;
    if (reply.error !== undefined) throw new Error(reply.error);
    const response = JSON.parse(reply.response ?? "null") as ResponseTo<R> | { status: string; error?: string };
    if (response.status === "bad_request") throw new Error((response as { error: string }).error);
    return response as ResponseTo<R>;
  }

  /** Analyses model; returns the generation number its result will carry. */
  analyse(model: InputModel, names: RunNames = {}): number {
    this.generation++;
    this.waiting = { model, names, generation: this.generation };
    void this.drain();
    return this.generation;
  }

  get latestGeneration(): number {
    return this.generation;
  }

  private async drain(): Promise<void> {
    if (this.analysing) return;
    this.analysing = true;
    try {
      while (this.waiting) {
        const { model, names, generation } = this.waiting;
        this.waiting = undefined;
        let result: AnalyseResponse | string;
        this.lastSent = performance.now();
        try {
          // The five files are left out of the analyses that follow the edits (they are asked for
          // when downloaded): less to pass from the worker on every change.
          result = await this.request({ op: "analyse", model, names, files: false });
        } catch (error) {
          result = error instanceof Error ? error.message : String(error);
        }
        if (!this.waiting) this.onAnalysis(result, generation);
      }
    } finally {
      this.analysing = false;
    }
  }
}
